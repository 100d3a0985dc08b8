# Builds the core and the page (src/web) for the browser with Debian's emscripten.
# KOVARIN_WEB_SYSROOT names the folder where scripts/build-web put the browser builds of zlib and
# minizip and the header-only libraries; emscripten's own ports would download them instead.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Try-compiles read this file again; they need the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOVARIN_WEB_SYSROOT)
if(NOT KOVARIN_WEB_SYSROOT AND DEFINED ENV{KOVARIN_WEB_SYSROOT})
  set(KOVARIN_WEB_SYSROOT $ENV{KOVARIN_WEB_SYSROOT})
endif()

# Libraries, headers and package files from emscripten's system root and ours only: the build
# machine's /usr/include is for another processor and C library.
list(APPEND CMAKE_FIND_ROOT_PATH ${KOVARIN_WEB_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${KOVARIN_WEB_SYSROOT}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
if(KOVARIN_WEB_SYSROOT)
  set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${KOVARIN_WEB_SYSROOT}/include)
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${KOVARIN_WEB_SYSROOT}/include)
endif()

# Programs run under Debian's node, which is not the one emscripten's emulator flags were written
# for: this emscripten's output needs fetch() left to it (node 20 brings its own).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch CACHE FILEPATH
    "Runs a program built for the browser" FORCE)

# emscripten runs its JavaScript parts under the machine's node, which need not be Debian's: its
# modules (acorn and the like) are where Debian keeps them. Set for every compile and link, so that
# the build folder works without scripts/build-web's environment.
set(CMAKE_C_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
