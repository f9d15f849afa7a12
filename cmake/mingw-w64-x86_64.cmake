# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which
# std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ORVAML_MINGW_HOST x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ORVAML_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVAML_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVAML_MINGW_HOST}-windres)

# Libraries and headers of the target only (mingw's own and the cross-built ones that
# CMAKE_PREFIX_PATH names); programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVAML_MINGW_HOST} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and generators of the build run the programs under Wine.
find_program(ORVAML_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(ORVAML_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVAML_WINE})
endif()
