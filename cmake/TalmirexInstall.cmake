# Installs the font module and the platform so that find_package(talmirex)
# works from outside: talmirex::font, talmirex::platform.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS talmirex_font talmirex_platform talmirex_outputfile EXPORT talmirexTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY font/include/ platform/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS talmirex-sample RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT talmirexTargets NAMESPACE talmirex:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/talmirex)
configure_package_config_file(cmake/talmirexConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/talmirexConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/talmirex)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/talmirexConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/talmirexConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/talmirexConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/talmirex)
