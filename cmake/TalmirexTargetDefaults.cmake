# Warnings for every target of the project, and the build form of the
# libraries that are installed. Included by the whole project and by font/
# when it is built on its own as a subproject.

include_guard(GLOBAL)

function(talmirex_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wnon-virtual-dtor -Wold-style-cast)
  # Clang's -Wconversion also warns of sign changes, which GCC's (the
  # project's compiler) leaves to -Wsign-conversion; the tree is kept clean
  # for GCC (the clang builds: the tsan preset, the playground).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
  if(TALMIREX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# An archive that is installed must link from any compiler, not only from the
# one that built it. With GCC's link-time optimisation its objects carry the
# machine code as well as the bytecode (fat objects), so a program built with
# Clang links them as ordinary code; other compilers' bytecode is readable by
# no other linker, so there the installed archives are built without it.
function(talmirex_installed_archive target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # No effect where link-time optimisation is off.
    target_compile_options(${target} PRIVATE -ffat-lto-objects)
  else()
    set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF
                                               INTERPROCEDURAL_OPTIMIZATION_RELEASE OFF
                                               INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO OFF)
  endif()
endfunction()
