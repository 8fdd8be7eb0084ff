# Cross-compiles for 64-bit Windows with Debian's MinGW-w64, in its POSIX thread model (the one
# whose libstdc++ has std::thread and whose runtime, libwinpthread-1.dll, Qt is built against).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Headers, libraries and CMake packages come from the MinGW root and from the roots given on the
# command line (-DCMAKE_FIND_ROOT_PATH=the cross Qt), never from the Linux system; programs
# (moc, rcc and uic from the Linux Qt named by QT_HOST_PATH) come from the Linux system.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
