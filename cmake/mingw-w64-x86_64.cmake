# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 toolchain
# (g++-mingw-w64-x86-64). JEX_WINDOWS_PREFIX names the folder that holds the
# Windows builds of SDL2, zlib and libpng (scripts/windows makes it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(JEX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${JEX_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${JEX_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${JEX_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${JEX_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${JEX_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# try_compile runs this file again in a project of its own: hand it the prefix.
if(NOT JEX_WINDOWS_PREFIX AND DEFINED ENV{JEX_WINDOWS_PREFIX})
  set(JEX_WINDOWS_PREFIX $ENV{JEX_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES JEX_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${JEX_MINGW_TRIPLE} ${JEX_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One stripped executable each, needing no DLL of the compiler's beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -s")
# GCC 12 warns falsely of overlapping copies inside std::string's operator+
# when it inlines deeply (-O3); the Linux build has checked the code already.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
