#!/usr/bin/env bash
# docs/ventana-windows.png: the Windows build's main window under Wine, inside a Wine desktop on
# Xvfb, as a user of Windows meets it. Documentation equipment: needs build-win/ with the window
# (scripts/windows/build.sh) and python3-xlib.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/common.sh
use_private_wine "$QUIMBO_WIN_WINE"
out=$(realpath docs)/ventana-windows.png
xvfb-run -a -s "-screen 0 760x420x24" sh -c "
    '$WINE' explorer /desktop=TransQuimboSeneca,760x420 build-win/bin/TransQuimboSeneca.exe &
    sleep 12
    /usr/bin/python3 scripts/windows/captura.py '$out'
    /usr/lib/wine/wineserver -k"
echo "Captura en $out"
