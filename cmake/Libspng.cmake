# libspng, the PNG decoder's library, as the target named by STRIPVIEW_SPNG_LIBRARY: Debian's
# package on Linux. Debian packages no Windows build of it, so for Windows Debian's source of the
# version the Linux build links is compiled as a static library; scripts/build-windows.sh fetches
# it with fuzz/libspng-source.sh and passes its folder.
if(WIN32)
  set(STRIPVIEW_SPNG_SOURCE "" CACHE PATH "Directory of libspng's spng.c and spng.h")
  if(NOT EXISTS "${STRIPVIEW_SPNG_SOURCE}/spng.c")
    message(FATAL_ERROR "STRIPVIEW_SPNG_SOURCE must name the folder holding libspng's spng.c "
      "(fuzz/libspng-source.sh DIR prints it)")
  endif()
  enable_language(C)
  # zlib from libz-mingw-w64-dev, linked in rather than as a DLL beside the program.
  set(ZLIB_USE_STATIC_LIBS ON)
  find_package(ZLIB REQUIRED)
  add_library(spng_static STATIC ${STRIPVIEW_SPNG_SOURCE}/spng.c)
  # SPNG_STATIC: the library's functions are not imported from a DLL.
  target_compile_definitions(spng_static PUBLIC SPNG_STATIC)
  # The library's own warnings are not ours to fix.
  target_compile_options(spng_static PRIVATE -w)
  target_include_directories(spng_static PUBLIC ${STRIPVIEW_SPNG_SOURCE})
  target_link_libraries(spng_static PUBLIC ZLIB::ZLIB)
  set(STRIPVIEW_SPNG_LIBRARY spng_static)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
  set(STRIPVIEW_SPNG_LIBRARY PkgConfig::SPNG)
endif()
