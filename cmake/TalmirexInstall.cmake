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

# Every archive installed links from any compiler (TalmirexTargetDefaults.cmake).
foreach(archive IN ITEMS talmirex_font talmirex_screen talmirex_platform talmirex_outputfile)
  talmirex_installed_archive(${archive})
endforeach()

install(TARGETS talmirex_font talmirex_codepage EXPORT talmirexFontTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS talmirex_screen talmirex_platform talmirex_outputfile EXPORT talmirexScreenTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS talmirex_fontfile talmirex_fontimport talmirex_glyphsource EXPORT talmirexFontfileTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT talmirexFontTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})
install(EXPORT talmirexFontfileTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})
install(EXPORT talmirexScreenTargets NAMESPACE talmirex:: DESTINATION ${talmirex_cmake_dir})

install(TARGETS talmirex-sample talmirex-render talmirex-glyph-encoder RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
configure_file(cmake/talmirex.pc.in ${CMAKE_CURRENT_BINARY_DIR}/talmirex.pc @ONLY)
configure_file(cmake/talmirex-fontfile.pc.in ${CMAKE_CURRENT_BINARY_DIR}/talmirex-fontfile.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/talmirex.pc ${CMAKE_CURRENT_BINARY_DIR}/talmirex-fontfile.pc
        DESTINATION ${talmirex_pkgconfig_dir})
