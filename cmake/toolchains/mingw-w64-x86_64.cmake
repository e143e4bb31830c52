# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, in which
# libstdc++ has std::mutex and std::thread whatever GCC's version; older GCCs' win32 model has no
# std::mutex). Programs built here are run under Wine where the build or the tests need to run
# them.
# The compilers and look-up rules are those that Qt for Windows was built with.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-base.cmake)

# The libraries cross-built for Windows live under QUIMBO_WIN_PREFIX (a list of prefixes in the
# cache directory), given on the command line or in the environment.
if(NOT QUIMBO_WIN_PREFIX)
    set(QUIMBO_WIN_PREFIX $ENV{QUIMBO_WIN_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUIMBO_WIN_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH ${QUIMBO_WIN_PREFIX})

find_program(QUIMBO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(QUIMBO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIMBO_WINE})
endif()
