# The Windows build, cross-compiled with mingw-w64 (cmake/toolchains/): the platform's code in
# standard C++ and its tests, which run under Wine through scripts/wine-run.sh.
include(cmake/Libspng.cmake)
include(cmake/Json.cmake)
add_subdirectory(platform)

include(CTest)
if(BUILD_TESTING)
  # GoogleTest from Debian's source package, built with the same compiler.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    # The Wine prefix lies in the build folder, made by the first test that runs.
    set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
  endif()
  add_subdirectory(tests/shared)
endif()
