# The package tests' fixture: installs the build into a fresh prefix, as a
# user's `cmake --install` would.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallPackage.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE install_result OUTPUT_QUIET)
if(NOT install_result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} --prefix ${PREFIX} failed: ${install_result}")
endif()
