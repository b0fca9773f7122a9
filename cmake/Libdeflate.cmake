# libdeflate, which inflates a picture's whole image data at once where the build has no ISA-L,
# as the target named by STRIPVIEW_LIBDEFLATE_LIBRARY, empty where ISA-L inflates. zlib still
# inflates where a stream is streamed: rows decoded again for a paint, and a stream libdeflate
# does not take whole. Debian's package on Linux (a build with STRIPVIEW_INFLATE_WITH_ZLIB). For
# 32-bit Windows, and for the fuzz build, which instruments it, Debian's source of the same
# version is compiled as a static library; scripts/build-windows.sh and fuzz/run.sh fetch it with
# scripts/debian-source.sh and pass its folder.
set(STRIPVIEW_LIBDEFLATE_SOURCE "" CACHE PATH "Directory of libdeflate's source (libdeflate.h)")
if(STRIPVIEW_ISAL_LIBRARY)
  set(STRIPVIEW_LIBDEFLATE_LIBRARY "")
elseif(WIN32 OR STRIPVIEW_LIBDEFLATE_SOURCE)
  if(NOT EXISTS "${STRIPVIEW_LIBDEFLATE_SOURCE}/libdeflate.h")
    message(FATAL_ERROR "STRIPVIEW_LIBDEFLATE_SOURCE must name the folder of libdeflate's source "
      "(scripts/debian-source.sh libdeflate-dev DIR prints it)")
  endif()
  enable_language(C)
  set(lib ${STRIPVIEW_LIBDEFLATE_SOURCE}/lib)
  # Only what inflating a zlib stream takes.
  add_library(libdeflate_static STATIC ${lib}/deflate_decompress.c ${lib}/zlib_decompress.c
    ${lib}/adler32.c ${lib}/utils.c ${lib}/x86/cpu_features.c)
  # As its own makefile builds it, but for the flags the build is configured with; the library's
  # warnings are not ours to fix.
  target_compile_definitions(libdeflate_static PRIVATE _ANSI_SOURCE)
  target_compile_options(libdeflate_static PRIVATE -w)
  target_include_directories(libdeflate_static PUBLIC ${STRIPVIEW_LIBDEFLATE_SOURCE})
  set(STRIPVIEW_LIBDEFLATE_LIBRARY libdeflate_static)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
  set(STRIPVIEW_LIBDEFLATE_LIBRARY PkgConfig::LIBDEFLATE)
endif()
