# Warnings for every target of the project, and the build form of the
# libraries that are installed. Included by the whole project and by font/
# when it is built on its own as a subproject.

include_guard(GLOBAL)

function(talmirex_target_defaults target)
  # -Wsign-conversion spelled out: Clang's -Wconversion includes it, GCC's
  # does not, and both compilers are to check the same set.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                                           -Wnon-virtual-dtor -Wold-style-cast)
  if(TALMIREX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The form of every library that is installed (or could be), whether built
# shared or static (BUILD_SHARED_LIBS):
#   - shared: versioned, libNAME.so.0.2.0 with the SONAME libNAME.so.0.2. Before
#     1.0 each minor version may change the interface, as find_package()'s
#     version check (SameMinorVersion) says, so the SONAME names the minor;
#   - static: position-independent code, so that the archive links into a
#     user's shared library or a position-independent program alike.
# With GCC's link-time optimisation the objects carry the machine code as
# well as the bytecode (fat objects), so a program built with Clang links
# them as ordinary code; other compilers' bytecode is readable by no other
# linker, so there the libraries are built without it.
set(TALMIREX_LIBRARY_VERSION 0.2.0)
set(TALMIREX_LIBRARY_SOVERSION 0.2)
function(talmirex_installed_library target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES VERSION ${TALMIREX_LIBRARY_VERSION}
                                               SOVERSION ${TALMIREX_LIBRARY_SOVERSION})
  elseif(NOT EMSCRIPTEN)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # No effect where link-time optimisation is off.
    target_compile_options(${target} PRIVATE -ffat-lto-objects)
  else()
    set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF
                                               INTERPROCEDURAL_OPTIMIZATION_RELEASE OFF
                                               INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO OFF)
  endif()
endfunction()
