#!/usr/bin/env bash
# A sample school's round trip: BIN_DIR holds the built programs, WORK_DIR receives the exchange
# directory and a copy of the Séneca file. SAMPLE is ies_las_norias (the default, a school in the
# shape of Séneca's own export) or ies_alminar (the older sample). RUNNER (such as Wine) and EXE
# (".exe") run the Windows build the same way.
#   scripts/round-trip.sh BIN_DIR WORK_DIR [SAMPLE]
set -euo pipefail
bin=$1
work=$2
sample=${3:-ies_las_norias}
case $sample in
    ies_las_norias) levels=niveles_las_norias.csv frames=105221,105222 ;;
    ies_alminar) levels=niveles.csv frames=M,T ;;
    *) echo "Centro de ejemplo desconocido: $sample (ies_las_norias o ies_alminar)" >&2; exit 2 ;;
esac
run() { ${RUNNER:-} "$bin/$1${EXE:-}" "${@:2}"; }
examples="$(cd "$(dirname "$0")/.." && pwd)/examples"
rm -rf "$work"
mkdir -p "$work/QTEMP/seneca"
cp "$examples/$sample.xml" "$work/QTEMP/seneca/"
seneca="$work/QTEMP/seneca/$sample.xml"

echo "== Séneca -> Tempario"
run quimbo exportar "$seneca" --qtemp "$work/QTEMP" --niveles "$examples/$levels" --marcos "$frames"
echo "== Solución de horario simulada (sustituye a Tempario)"
run soluc_simulada "$work/QTEMP"
echo "== Tempario -> Séneca"
run quimbo importar "$seneca" --qtemp "$work/QTEMP"

horarios="$work/QTEMP/seneca/ResultadoQuimbo$sample.xml"
teachers=$(grep -o 'seq="HORARIO_REGULAR_PROFESOR_' "$horarios" | wc -l)
activities=$(grep -o 'seq="ACTIVIDAD_' "$horarios" | wc -l)
echo
echo "Resumen: $teachers profesores, $activities actividades escritas."
echo "Archivo de Séneca:        $seneca"
echo "Tablas de Tempario:       $work/QTEMP/*.DBF"
echo "Revisión de la exportación: $seneca.revision-exportacion.html"
echo "Archivo HORARIOS:         $horarios"
echo "Página de revisión:       $horarios.revision.html"
