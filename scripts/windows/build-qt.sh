#!/usr/bin/env bash
# Cross-builds a small qtbase (Core, Gui, Widgets, Test, the windows and offscreen
# platform plugins, the windowsvista style) for Windows x86-64 with Debian's MinGW-w64,
# from Debian's own qt6-base source, and installs it into a cache:
#
#     ${QUIMBO_WIN_CACHE:-/var/cache/transquimboseneca-win}/qt-<version>-mingw
#
# where <version> is that of Debian's qt6-base-dev, whose host tools it uses.
# The host tools (moc, rcc, uic...) are Debian's, of the same version (QT_HOST_PATH=/usr).
# A stamp file in the install records the source version and the configure options:
# when they match, nothing is rebuilt. The build takes about 31 minutes on two cores
# (measured here; longer when other work shares them); the install is about 80 MB.
#
# Use it from a CMake project with:
#     -DCMAKE_TOOLCHAIN_FILE=<install>/mingw-w64-x86_64.cmake
#     -DCMAKE_PREFIX_PATH=<install> -DQT_HOST_PATH=/usr
# A program needs beside it (or on WINEPATH) Qt6Core, Qt6Gui, Qt6Widgets (and Qt6Test
# for tests) from <install>/bin, platforms/qwindows.dll and/or platforms/qoffscreen.dll,
# styles/qwindowsvistastyle.dll, and MinGW's libstdc++-6, libgcc_s_seh-1 and
# libwinpthread-1 DLLs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/common.sh"
qt_version=$(qt_windows_version)
cache="$QUIMBO_WIN_CACHE"
prefix="$(qt_windows_prefix)"
work="$cache/build-qt-$qt_version"
stamp="$prefix/transquimboseneca-qt.stamp"
toolchain_source="$here/../../cmake/toolchains/mingw-w64-x86_64-base.cmake"
# Patches applied to Debian's source, in this order (none needed for now; add files
# beside this script and name them here).
patches=()

need_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "Hace falta ser root para: $1" >&2
        exit 1
    fi
}

# --- Packages: the cross compiler, Debian's Qt host tools, the build tools -------------
packages=(g++-mingw-w64-x86-64-posix dpkg-dev qt6-base-dev qt6-base-dev-tools
          cmake ninja-build perl xz-utils)
"$here/../install-packages.sh" "${packages[@]}"
host_cmake_dir="$(qt_host_cmake_dir)"

# The Windows build comes from the same source as the host tools it uses.
deb_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
upstream_version="${deb_version#*:}"      # without the epoch, if any
upstream_version="${upstream_version%-*}" # without the Debian revision, as its source folder

# --- What to build -----------------------------------------------------------------------
# Only Core, Gui, Widgets and Test: the other modules of qtbase are switched off.
# Third-party libraries are Qt's bundled copies, so nothing of the MinGW sysroot is
# used beyond the Windows API and the C/C++ runtime.
configure_options=(
    -release -shared
    -nomake tests -nomake examples
    -no-dbus -no-opengl -no-feature-vulkan -no-icu -no-glib
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz
    # Debian's source drops the Wintab headers.
    -no-feature-tabletevent
    # No Direct2D platform plugin (qdirect2d: the windows plugin again, drawn with
    # Direct2D); and DirectWrite 3 would need Direct2D in the font database.
    -no-feature-direct2d -no-feature-directwrite3
)
toolchain_sum="$(sha256sum "$toolchain_source" | cut -d' ' -f1)"
stamp_text="qt6-base $deb_version
configure ${configure_options[*]}
toolchain $toolchain_sum"
for patch in "${patches[@]}"; do
    stamp_text+="
patch $patch $(sha256sum "$here/$patch" | cut -d' ' -f1)"
done

# One build of Qt at a time into the cache: a second ./test.sh started meanwhile waits for the
# first and then finds its Qt built, instead of removing its source tree mid-build.
mkdir -p "$cache"
exec 9>"$cache/.qt-build.lock"
if ! flock -n 9; then
    echo "Otra construcción de Qt para Windows está en curso en $cache: se espera a que termine."
    flock 9
fi

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ] &&
   [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "Qt $deb_version para Windows ya está en $prefix: no hay nada que hacer."
    exit 0
fi
need_root "construir Qt en $cache"
echo "Construyendo Qt $deb_version para Windows en $prefix"

# --- Source: apt-get source needs a deb-src entry ---------------------------------------
"$here/add-deb-src.sh"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq

rm -rf "$work"
mkdir -p "$work"
cd "$work"
apt-get source -qq "qt6-base=$deb_version"
src="$work/qt6-base-$upstream_version"
for patch in "${patches[@]}"; do
    echo "Aplicando $patch"
    patch -d "$src" -p1 --forward --batch < "$here/$patch"
done

# --- Configure, build, install -------------------------------------------------------------
rm -rf "$prefix"
mkdir -p "$prefix"
# The toolchain travels with the install, so that projects (and Qt's own
# qt.toolchain.cmake, which loads it) find it there.
cp "$toolchain_source" "$prefix/mingw-w64-x86_64.cmake"

mkdir -p "$work/build"
cd "$work/build"
started=$SECONDS
"$src/configure" -prefix "$prefix" "${configure_options[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
nice -n 15 cmake --build . --parallel 2
cmake --install .
printf '%s\n' "$stamp_text" > "$stamp"

cd "$cache"
rm -rf "$work"
minutes=$(( (SECONDS - started) / 60 ))
echo "Qt para Windows instalado en $prefix ($(du -sh "$prefix" | cut -f1), $minutes min)."
