# ISA-L, whose inflate and checksums decode the PNG's image data, as the target named by
# STRIPVIEW_ISAL_LIBRARY, empty where the build goes without: Debian's package on Linux. Debian
# packages no Windows build of it, so for 64-bit Windows Debian's source of the version the Linux
# build links is compiled as a static library with its own makefile for the purpose, its assembly
# assembled by nasm into win64 objects; scripts/build-windows.sh fetches it with
# scripts/debian-source.sh and passes its folder. ISA-L's assembly is 64-bit only, and its C
# functions inflate slower than zlib in a 32-bit program (bench/README.md), so the 32-bit build
# goes without: zlib inflates its image data. A Linux build may go without too, to test or fuzz
# that path.
option(STRIPVIEW_INFLATE_WITH_ZLIB
  "Inflate image data with zlib, as the 32-bit Windows build does" OFF)
if(STRIPVIEW_INFLATE_WITH_ZLIB)
  set(STRIPVIEW_ISAL_LIBRARY "")
elseif(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL x86_64)
  set(STRIPVIEW_ISAL_SOURCE "" CACHE PATH "Directory of ISA-L's source (Makefile.unx)")
  if(NOT EXISTS "${STRIPVIEW_ISAL_SOURCE}/Makefile.unx")
    message(FATAL_ERROR "STRIPVIEW_ISAL_SOURCE must name the folder of ISA-L's source "
      "(scripts/debian-source.sh libisal-dev DIR prints it)")
  endif()
  set(isal_build ${CMAKE_BINARY_DIR}/isal)
  # Objects and the library go into the build; the source folder is left as fetched.
  add_custom_command(OUTPUT ${isal_build}/isa-l.a
    COMMAND ${CMAKE_COMMAND} -E env MAKEFLAGS= make -s -j8 -C ${STRIPVIEW_ISAL_SOURCE}
      -f Makefile.unx arch=mingw AS=nasm CC=${CMAKE_C_COMPILER} AR=${CMAKE_AR} DEBUG=
      have_threads=n O=${isal_build}/objects lib_name=${isal_build}/isa-l.a lib
    COMMENT "Building ISA-L for 64-bit Windows"
    VERBATIM)
  add_custom_target(isal_build DEPENDS ${isal_build}/isa-l.a)
  # Its headers as Debian installs them, under isa-l/.
  file(GLOB isal_headers ${STRIPVIEW_ISAL_SOURCE}/include/*.h)
  file(COPY ${isal_headers} DESTINATION ${isal_build}/include/isa-l)
  add_library(isal_static STATIC IMPORTED)
  set_target_properties(isal_static PROPERTIES IMPORTED_LOCATION ${isal_build}/isa-l.a
    INTERFACE_INCLUDE_DIRECTORIES ${isal_build}/include)
  add_dependencies(isal_static isal_build)
  set(STRIPVIEW_ISAL_LIBRARY isal_static)
elseif(WIN32)
  set(STRIPVIEW_ISAL_LIBRARY "")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ISAL REQUIRED IMPORTED_TARGET libisal)
  set(STRIPVIEW_ISAL_LIBRARY PkgConfig::ISAL)
endif()
