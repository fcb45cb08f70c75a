# Installs the libraries, their public headers and the programs, so that
# find_package(talmirex) and `pkg-config talmirex` work from outside.
#
# Three export sets, so that the font library stands alone: talmirex::font
# (talmirexFontTargets.cmake) needs only the C++ standard library;
# talmirex::screen and talmirex::platform (talmirexScreenTargets.cmake) need
# libpng, and SDL2 where the window display was built; talmirex::fontfile
# (talmirexFontfileTargets.cmake, with the archives it links) needs FreeType.
# talmirexConfig.cmake looks for those only when their component is wanted.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(talmirex_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/talmirex)

# Every library installed links from any compiler, into programs and shared
# libraries alike (talmirex_installed_library, TalmirexTargetDefaults.cmake).

install(TARGETS talmirex_font talmirex_codepage talmirex_base EXPORT talmirexFontTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS talmirex_screen talmirex_platform talmirex_outputfile EXPORT talmirexScreenTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT talmirexFontTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})
install(EXPORT talmirexScreenTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})
set(talmirex_programs talmirex-sample talmirex-glyph-encoder)
if(TALMIREX_FONT_FILES)
  install(TARGETS talmirex_fontfile talmirex_bdfexport talmirex_fontimport talmirex_glyphsource EXPORT talmirexFontfileTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT talmirexFontfileTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})
  list(APPEND talmirex_programs talmirex-render)
elseif(BUILD_SHARED_LIBS)
  # The encoder installed links the codec's shared library.
  install(TARGETS talmirex_glyphsource LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(TARGETS ${talmirex_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages made from the programs' own --help and --version by help2man, at
# build time, and installed beside them. Without help2man the build says so
# and makes none.
find_program(TALMIREX_HELP2MAN help2man)
if(TALMIREX_HELP2MAN)
  set(talmirex_man_pages)
  foreach(program_and_name IN ITEMS
          "talmirex-sample|show the talmirex fonts on an emulated 640 x 480, 16-colour screen"
          "talmirex-render|draw a text, a font sheet or a BDF font with the talmirex fonts"
          "talmirex-glyph-encoder|encode glyph pictures into talmirex glyph tables, or read a bitmap font into pictures")
    string(REPLACE "|" ";" program_and_name "${program_and_name}")
    list(GET program_and_name 0 program)
    list(GET program_and_name 1 name)
    if(NOT program IN_LIST talmirex_programs)
      continue()
    endif()
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
      COMMAND ${TALMIREX_HELP2MAN} --no-info --section 1 --name ${name} --output ${page} $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Writing the man page of ${program}"
      VERBATIM)
    list(APPEND talmirex_man_pages ${page})
  endforeach()
  add_custom_target(talmirex-man-pages ALL DEPENDS ${talmirex_man_pages})
  install(FILES ${talmirex_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no man pages (Debian package help2man)")
endif()

configure_package_config_file(cmake/talmirexConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/talmirexConfig.cmake
                              INSTALL_DESTINATION ${talmirex_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/talmirexConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/talmirexConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/talmirexConfigVersion.cmake
        DESTINATION ${talmirex_cmake_dir})

# talmirex.pc names its directories relative to its own place, so the
# installed tree can be moved (or installed with --prefix) and still be right.
set(talmirex_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH talmirex_pc_to_prefix /${talmirex_pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" talmirex_pc_to_prefix "${talmirex_pc_to_prefix}")
# The platform's own dependencies: on the link line of every program with
# archives, only where a static link needs them with shared libraries.
set(talmirex_pc_platform_requires libpng)
set(talmirex_pc_platform_libs -ltalmirex-platform)
set(talmirex_pc_platform_requires_private "")
set(talmirex_pc_platform_libs_private "")
if(BUILD_SHARED_LIBS)
  set(talmirex_pc_platform_libs_private -ltalmirex-outputfile)
  if(TALMIREX_HAVE_SDL2)
    set(talmirex_pc_platform_requires_private sdl2)
  endif()
else()
  string(APPEND talmirex_pc_platform_libs " -ltalmirex-outputfile")
  if(TALMIREX_HAVE_SDL2)
    string(APPEND talmirex_pc_platform_requires " sdl2")
  endif()
endif()
foreach(package IN ITEMS talmirex talmirex-screen talmirex-platform talmirex-fontfile)
  if(package STREQUAL "talmirex-fontfile" AND NOT TALMIREX_FONT_FILES)
    continue()
  endif()
  configure_file(cmake/${package}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${package}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${package}.pc DESTINATION ${talmirex_pkgconfig_dir})
endforeach()

# The C interface (c/): talmirex::c and talmirex::c-shared need only the C++
# standard library (talmirexCTargets.cmake); talmirex::c-fontfile and its
# shared form need FreeType (talmirexCFontfileTargets.cmake).
install(TARGETS talmirex_c talmirex_c_shared EXPORT talmirexCTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT talmirexCTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})
configure_file(cmake/talmirex-c.pc.in ${CMAKE_CURRENT_BINARY_DIR}/talmirex-c.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/talmirex-c.pc DESTINATION ${talmirex_pkgconfig_dir})
if(TALMIREX_FONT_FILES)
  install(TARGETS talmirex_c_fontfile talmirex_c_fontfile_shared EXPORT talmirexCFontfileTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT talmirexCFontfileTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})
  configure_file(cmake/talmirex-c-fontfile.pc.in ${CMAKE_CURRENT_BINARY_DIR}/talmirex-c-fontfile.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/talmirex-c-fontfile.pc DESTINATION ${talmirex_pkgconfig_dir})
endif()
