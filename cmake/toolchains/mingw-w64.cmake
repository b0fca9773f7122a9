# What both Windows toolchains share: Debian's mingw-w64 compilers for the triplet the including
# file sets, in their POSIX-threads variant (std::thread and std::mutex need it), and the C and
# C++ runtimes linked in statically, so a program needs no DLL beside the system's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${STRIPVIEW_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${STRIPVIEW_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${STRIPVIEW_MINGW_TRIPLET}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Libraries and headers (zlib from libz-mingw-w64-dev) only from the target's own tree; programs
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${STRIPVIEW_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
