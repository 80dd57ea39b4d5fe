# Windows with MinGW-w64 (posix threads, so that GoogleTest builds) for the architecture that
# TORVANE_ARCH names (each Windows preset sets its own name), with the MinGW-w64 processor that
# cmake/architectures.txt gives it.
include(${CMAKE_CURRENT_LIST_DIR}/architectures.cmake)
if(NOT DEFINED TORVANE_ARCH OR NOT TORVANE_ARCH IN_LIST TORVANE_ARCHITECTURES)
  message(FATAL_ERROR "Set TORVANE_ARCH to one of ${TORVANE_ARCHITECTURES} (cmake/architectures.txt), not '${TORVANE_ARCH}'")
endif()
# The checks CMake compiles in projects of their own read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TORVANE_ARCH)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TORVANE_ARCH_${TORVANE_ARCH}_mingw})
set(triple ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
