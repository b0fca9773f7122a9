# The Windows build, cross-compiled with mingw-w64 (cmake/toolchains/): the program on the
# window system of platform/win32, the platform's code in standard C++ and its tests, which run
# under Wine through scripts/wine-run.sh.

# stripview.exe: a program of the GUI subsystem (WIN32: -mwindows), with no DLL beside
# Windows' own (-static, from the toolchain), the layout an RCDATA resource of the executable
# with the manifest, icon and version record. It reads no arguments, so a plain main() serves.
enable_language(RC)
include(cmake/WindowsResources.cmake)
set(resource_script ${CMAKE_BINARY_DIR}/stripview.rc)
stripview_resource_script(${resource_script})
set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS
  "${PROJECT_SOURCE_DIR}/resources/stripview.manifest;${PROJECT_SOURCE_DIR}/resources/icon/stripview.ico;${PROJECT_SOURCE_DIR}/main_window/Unit1.json")
target_sources(stripview PRIVATE ${resource_script})
set_target_properties(stripview PROPERTIES WIN32_EXECUTABLE ON)
# What goes to users is the program without its symbols: 1.8 MB instead of 3.7 MB (x64).
target_link_options(stripview PRIVATE -s)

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
  add_subdirectory(tests/wine)
endif()
if(STRIPVIEW_BENCHMARKS)
  add_subdirectory(bench/windows)
endif()
