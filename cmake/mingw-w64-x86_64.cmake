# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model, which Qt needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELVATO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVATO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVATO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVATO_MINGW_TRIPLE}-windres)

# Look for libraries and headers only in the target's sysroot (and in whatever prefix the caller
# adds, such as the cross-built Qt); programs come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELVATO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
