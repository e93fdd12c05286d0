# Cross-build for 64-bit Windows with MinGW-w64 (posix threads). Our own
# code links MinGW's runtime statically; Qt's DLLs need MinGW's runtime
# DLLs beside them. Tests run through Wine when it is there.
# AEROTRACE_WINDOWS_DEPS: the install folders of the libraries built for the
# target (scripts/windows-deps), searched like the MinGW sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${AEROTRACE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(AEROTRACE_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT AEROTRACE_WINE64)
  find_program(AEROTRACE_WINE64 NAMES wine64 wine)
endif()
if(AEROTRACE_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${AEROTRACE_WINE64}")
endif()
