#!/usr/bin/env bash
# Each sample school's round trip with the Windows quimbo.exe under Wine and with the Linux build,
# compared byte for byte: the nine working tables, the timetable solution and the HORARIOS file
# (its "fecha" attribute aside, the moment of each run). Usage: LINUX_BIN WINDOWS_BIN WORK_DIR
set -euo pipefail
linux_bin=$1
windows_bin=$2
work=$3
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
use_private_wine "${WINEPREFIX:-$QUIMBO_WIN_WINE}"

# Both runs in UTC (the tables' header carries the day of writing), in a folder named as a user's
# desktop may be: accents, blanks and ñ reach quimbo.exe through its wide command line.
folder="Escritorio José/Séneca 2026-27 ñ"
without_moment() { sed 's/fecha="[^"]*"/fecha=""/' "$1"; }
status=0
for sample in ies_las_norias ies_alminar; do
    linux="$work/linux/$sample/$folder"
    windows="$work/windows/$sample/$folder"
    TZ=UTC "$here/../round-trip.sh" "$linux_bin" "$linux" "$sample" >/dev/null
    RUNNER="$WINE" EXE=.exe "$here/../round-trip.sh" "$windows_bin" "$windows" "$sample" >/dev/null
    for table in PERIODOS CURSOST ASIGNOMT ASIGNOMT2 PROFT AULAT GRUPOST ASIGT DIASHORAST SOLUC; do
        if ! cmp -s "$linux/QTEMP/$table.DBF" "$windows/QTEMP/$table.DBF"; then
            echo "DIFERENTE ($sample): $table.DBF" >&2
            status=1
        fi
    done
    horarios=QTEMP/seneca/ResultadoQuimbo$sample.xml
    if ! cmp -s <(without_moment "$linux/$horarios") <(without_moment "$windows/$horarios"); then
        echo "DIFERENTE ($sample): $(basename "$horarios")" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "Viaje completo de los dos centros de ejemplo: Windows (Wine) y Linux dan las mismas tablas y el mismo HORARIOS."
exit $status
