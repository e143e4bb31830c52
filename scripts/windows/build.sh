#!/usr/bin/env bash
# Builds the Windows release on a Debian machine: installs the cross toolchain, Wine and NSIS,
# cross-builds libxml2, chmlib and qtbase from Debian's sources into a cache outside the
# repository (${QUIMBO_WIN_CACHE:-/var/cache/transquimboseneca-win}, reused when present), then
# the project into build-win/, the folder of what is installed (build-win/TransQuimboSeneca/) and
# the installer build-win/TransQuimboSeneca-instalar.exe.
#
#   scripts/windows/build.sh                  everything; the first Qt build takes about 31 min
#   scripts/windows/build.sh --qt-si-esta     the window only when Qt is already in the cache
#   scripts/windows/build.sh --sin-ventana    quimbo.exe, the tests and the installer, no window
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh
mode=${1:-completo}

scripts/windows/install-toolchain.sh
prefixes=$(scripts/windows/build-libxml2.sh)
qt="$(qt_windows_prefix)"
qt_host_cmake="$(qt_host_cmake_dir)"
window=OFF
case $mode in
    completo) window=ON ;;
    --qt-si-esta)
        if [ -f "$qt/transquimboseneca-qt.stamp" ]; then
            window=ON
        else
            echo "AVISO: no hay Qt para Windows en $qt: se construye sin la ventana" \
                 "(scripts/windows/build.sh la construye, unos 31 minutos la primera vez)."
        fi ;;
    --sin-ventana) ;;
    *) echo "Uso: $0 [--qt-si-esta | --sin-ventana]" >&2; exit 2 ;;
esac
if [ $window = ON ]; then
    scripts/windows/build-qt.sh >&2
    prefixes="$prefixes;$(scripts/windows/build-chmlib.sh);$qt"
fi

use_private_wine "$QUIMBO_WIN_WINE"
rm -f build-win/CMakeCache.txt  # the cache's libraries are found afresh, wherever they now are
# The release ships the help (the installer's Start-menu entry opens it): QUIMBO_HELP=ON.
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DQUIMBO_WIN_PREFIX="$prefixes" -DQUIMBO_BUILD_GUI=$window -DQUIMBO_HELP=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake" >/dev/null
# The build runs programs under Wine (the subject table, the tests' listing): one server for all.
start_wine_for_the_run
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
cmake --build build-win
/usr/lib/wine/wineserver -k || true
trap - EXIT

# The folder of what is installed: the programs with what they read beside them.
carga=build-win/TransQuimboSeneca
rm -rf "$carga"
mkdir -p "$carga"
cp build-win/bin/quimbo.exe build-win/bin/SENEMATERIAS.DBF build-win/bin/niveles_estudios.csv \
   build-win/bin/SENECA.chm "$carga/"
if [ $window = ON ]; then
    cp build-win/bin/TransQuimboSeneca.exe "$carga/"
    mapfile -t runtime < <(mingw_runtime_dlls)
    cp "${runtime[@]}" "$carga/"
    for dll in Qt6Core Qt6Gui Qt6Widgets; do cp "$qt/bin/$dll.dll" "$carga/"; done
    mkdir -p "$carga/platforms" "$carga/styles" "$carga/translations"
    cp "$qt/plugins/platforms/qwindows.dll" "$carga/platforms/"
    cp "$qt"/plugins/styles/*.dll "$carga/styles/" 2>/dev/null || true
    cp /usr/share/qt6/translations/qtbase_es.qm "$carga/translations/"
fi
$MINGW-strip "$carga"/*.exe
scripts/windows/make-installer.sh "$carga" build-win/TransQuimboSeneca-instalar.exe
echo "Listo: $carga/ y build-win/TransQuimboSeneca-instalar.exe"
