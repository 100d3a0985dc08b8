# Cross-builds the programs for 64-bit Windows with Debian's mingw-w64 (the POSIX threads flavour,
# which std::thread and std::mutex need) and runs the tests under wine.
# KOVARIN_WINDOWS_SYSROOT names the folder where scripts/build-windows put the Windows builds of the
# libraries (minizip, GoogleTest) and the header-only ones; KOVARIN_WINDOWS_QT the Qt for Windows
# that scripts/build-qt-mingw built (the window's build only).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KOVARIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KOVARIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOVARIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOVARIN_MINGW_TRIPLE}-windres)

# Try-compiles read this file again; they need the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOVARIN_WINDOWS_SYSROOT KOVARIN_WINDOWS_QT)
foreach(folder KOVARIN_WINDOWS_SYSROOT KOVARIN_WINDOWS_QT)
  if(NOT ${folder} AND DEFINED ENV{${folder}})
    set(${folder} $ENV{${folder}})
  endif()
endforeach()

# Libraries and headers come from the mingw tree and the sysroot only, never from the build
# machine's /usr/include: its C library headers would replace Windows' own.
set(CMAKE_FIND_ROOT_PATH /usr/${KOVARIN_MINGW_TRIPLE} ${KOVARIN_WINDOWS_SYSROOT} ${KOVARIN_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the sysroot's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} ${KOVARIN_WINDOWS_SYSROOT}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Tests and test discovery run the .exe under wine, in a prefix of the build folder's own, without
# the .NET and browser engines that wine would otherwise offer to install.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine "WINEDLLOVERRIDES=mscoree,mshtml="
      WINEDEBUG=-all wine)
endif()

# The sysroot's headers are system headers, as /usr/include's are on Linux.
if(KOVARIN_WINDOWS_SYSROOT)
  set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${KOVARIN_WINDOWS_SYSROOT}/include)
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${KOVARIN_WINDOWS_SYSROOT}/include)
endif()
