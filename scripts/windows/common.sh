# shellcheck shell=bash
# Shared settings of the Windows scripts (sourced, not run).
QUIMBO_WIN_CACHE=${QUIMBO_WIN_CACHE:-/var/cache/transquimboseneca-win}
# The Wine prefix of the builds and tests (QUIMBO_WIN_WINE moves it, so that two runs at once do
# not share one Wine server).
QUIMBO_WIN_WINE=${QUIMBO_WIN_WINE:-$QUIMBO_WIN_CACHE/wine}
WINE=/usr/lib/wine/wine64
MINGW=x86_64-w64-mingw32
# Qt for Windows is built from the same Debian source as the host tools it uses (qt6-base-dev):
# its version, such as 6.4.2, and the folder of the cache it is installed into.
qt_windows_version() {
    "$(dirname "${BASH_SOURCE[0]}")/../install-packages.sh" qt6-base-dev >&2
    local version
    version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
    version="${version#*:}"  # without the epoch, if any
    version="${version%-*}"  # without the Debian revision: 6.4.2+dfsg
    echo "${version%%+*}"
}
qt_windows_prefix() {
    echo "$QUIMBO_WIN_CACHE/qt-$(qt_windows_version)-mingw"
}
# The folder of the host Qt's CMake packages (QT_HOST_PATH_CMAKE_DIR), where qt6-base-dev keeps
# them: /usr/lib/<multiarch>/cmake.
qt_host_cmake_dir() {
    local config
    config="$(dpkg-query -L qt6-base-dev | grep '/cmake/Qt6/Qt6Config\.cmake$')" || {
        echo "qt6-base-dev no tiene Qt6Config.cmake: ¿está instalado?" >&2
        return 1
    }
    dirname "$(dirname "${config%%$'\n'*}")"
}

# The MinGW runtime DLLs that a program linked against shared libraries needs beside it, where
# the installed cross compiler keeps them.
mingw_runtime_dlls() {
    local dll
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        realpath "$("$MINGW-g++-posix" -print-file-name="$dll")"
    done
}

# A private Wine prefix, created at first use, in Spanish (Spain) and UTC so that the regional
# date of the tests is known; nothing of the user's own ~/.wine is touched.
use_private_wine() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
    export LANG=es_ES.UTF-8 TZ=UTC
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Preparando Wine en $WINEPREFIX"
        "$WINE" wineboot --init >/dev/null 2>&1 || true
        /usr/lib/wine/wineserver -w || true
    fi
}

# One Wine server for a whole run, with Wine's own services already started on no terminal: a
# server that shuts down while the next program connects drops that program ("wine client error:
# recvmsg"), and services started by a program under the build or CTest would keep its output
# pipe open, so that the build or CTest would wait for them for ever. Stop it with wineserver -k.
start_wine_for_the_run() {
    /usr/lib/wine/wineserver -w
    /usr/lib/wine/wineserver -p
    "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
}
