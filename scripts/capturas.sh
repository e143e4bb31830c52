#!/usr/bin/env bash
# The screenshots in docs/: the main window, both dialogs (with the sample school's courses and
# time frames), the sample school's review page and the review of a second export in October,
# after changes in Séneca. Documentation equipment: it needs a built
# tree (BIN_DIR, build/bin by default) and, besides what install-deps.sh installs, the Debian
# packages openbox (a window manager, for the windows' captions) and chromium (for the page).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/bin}")
for tool in openbox chromium xvfb-run; do
    command -v "$tool" >/dev/null || { echo "Falta $tool: apt-get install openbox chromium xvfb" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scripts/round-trip.sh "$bin" "$work" >/dev/null
qtemp="$work/QTEMP"
seneca="$qtemp/seneca/ies_las_norias.xml"
docs=$(realpath docs)

# The windows under a window manager, so that their captions show as a user sees them.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb bash -c "
    openbox >/dev/null 2>&1 & sleep 1
    '$bin/captura_ventana' principal '$docs/ventana-principal.png'
    '$bin/captura_ventana' cursos '$docs/dialogo-cursos.png' '$qtemp'
    '$bin/captura_ventana' marcos '$docs/dialogo-marcos.png' '$(realpath examples/ies_las_norias.xml)'
    kill %1"

chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1000,1500 \
    --screenshot="$docs/revision.png" "file://$qtemp/seneca/ResultadoQuimboies_las_norias.xml.revision.html" \
    2>/dev/null

# October: a teacher joins in another's place, a room is renamed, a name no longer fits its field
# and the afternoon frame is left out: the sample exported again over September's tables.
october="$work/octubre/ies_las_norias.xml"
mkdir -p "$(dirname "$october")"
python3 - "$seneca" "$october" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="iso-8859-1").read()
teachers = re.findall(r'<grupo_datos seq="PROFESOR_\d+"><dato nombre_dato="X_EMPLEADO">.*?</grupo_datos>',
                      text)
joined = re.sub(r'(X_EMPLEADO">)[^<]*', r'\g<1>999001', teachers[0])
joined = re.sub(r'(T_NOMBRE">)[^<]*', r'\g<1>&#321;ucja', joined)
joined = joined.replace('seq="PROFESOR_1"', 'seq="PROFESOR_2"', 1)
text = text.replace(teachers[1], joined)
text = text.replace(">Aula 1<", ">Aula de música<")
long_name = "María de las Mercedes de la Santísima Trinidad y de Todos los Santos"
text = text.replace(teachers[2], re.sub(r'(T_NOMBRE">)[^<]*', r'\g<1>' + long_name, teachers[2]))
open(sys.argv[2], "w", encoding="iso-8859-1").write(text)
PY
"$bin/quimbo" exportar "$october" --qtemp "$qtemp" --niveles examples/niveles_las_norias.csv --marcos 105221 \
    >/dev/null
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1000,1500 \
    --screenshot="$docs/revision-exportacion.png" "file://$october.revision-exportacion.html" \
    2>/dev/null
echo "Capturas en $docs"
