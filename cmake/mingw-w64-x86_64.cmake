# Cross-building for 64-bit Windows on Debian with mingw-w64. The posix-threads compilers are
# named directly: std::thread and std::mutex need them, and the update-alternatives default may
# point at the win32-threads ones.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELVORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVORA_MINGW}-windres)
set(CMAKE_AR ${KELVORA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KELVORA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# The libraries built for Windows (Qt, zlib, libzip, SQLite, GoogleTest) live in prefixes of the
# build cache, listed in KELVORA_WINDOWS_KOKLERI (a CMake list, or ';'-separated in the
# environment). Libraries, headers and packages are looked up there and in the mingw-w64 root
# only, never among the Linux ones; programs are the build machine's.
if(NOT KELVORA_WINDOWS_KOKLERI AND DEFINED ENV{KELVORA_WINDOWS_KOKLERI})
    set(KELVORA_WINDOWS_KOKLERI "$ENV{KELVORA_WINDOWS_KOKLERI}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVORA_WINDOWS_KOKLERI)
set(CMAKE_FIND_ROOT_PATH /usr/${KELVORA_MINGW} ${KELVORA_WINDOWS_KOKLERI})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the .pc files of those prefixes.
set(kelvora_pc "")
foreach(kok IN LISTS KELVORA_WINDOWS_KOKLERI)
    list(APPEND kelvora_pc ${kok}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" kelvora_pc "${kelvora_pc}")
set(ENV{PKG_CONFIG_LIBDIR} "${kelvora_pc}")
set(ENV{PKG_CONFIG_PATH} "")
