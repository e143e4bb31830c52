#!/usr/bin/env bash
# The Windows part of the tests, on Linux: builds the Windows release, the window included (Qt
# for Windows is built into the cache when it is not there yet), runs the test suites under Wine
# in a private prefix, compares the sample school's round trip with the Linux build in LINUX_BIN
# (default build/bin) byte for byte, and installs and uninstalls the installer silently.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh
linux_bin=${1:-build/bin}

rm -rf build-win
scripts/windows/build.sh
use_private_wine "$QUIMBO_WIN_WINE"

echo "== Pruebas bajo Wine"
# A display for the window's tests and Tempario's window (Wine draws on X).
# Wine's server and services end before the display does.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    source scripts/windows/common.sh
    start_wine_for_the_run
    ctest --test-dir build-win --output-on-failure -j2
    status=$?
    /usr/lib/wine/wineserver -k
    exit $status'

echo "== Viaje completo: Windows frente a Linux"
scripts/windows/compare-round-trip.sh "$linux_bin" build-win/bin build-win/viaje

echo "== Instalación y desinstalación silenciosas"
scripts/windows/check-installer.sh build-win/TransQuimboSeneca-instalar.exe build-win/TransQuimboSeneca \
    build-win/bin/hold_file.exe
