#!/usr/bin/env bash
# Installs the installer silently under Wine into a folder that plays Tempario's (holding its own
# Tempario.ini), checks what it put there, its entry in Settings > Apps and that the installed
# quimbo.exe runs; reinstalls over a school's corrected studies tables while the program is
# running; then uninstalls silently: everything installed goes, Tempario's files, the school's
# own files and C:\QTEMP stay. HOLD_FILE is tests' hold_file.exe (plays the running program).
# Usage: INSTALLER FOLDER_OF_WHAT_IS_INSTALLED HOLD_FILE
set -euo pipefail
installer=$(realpath "$1")
carga=$(realpath "$2")
hold_file=$(realpath "$3")
source "$(dirname "$0")/common.sh"
use_private_wine "${WINEPREFIX:-$QUIMBO_WIN_WINE}"
drive_c="$WINEPREFIX/drive_c"
target="$drive_c/TemparioPrueba"  # /D= takes no quotes, so no blanks
rm -rf "$target"
mkdir -p "$target" "$drive_c/QTEMP"
printf '[General]\r\nRuta=C:\\QTEMP\r\n' > "$target/Tempario.ini"
echo "tabla de Tempario" > "$drive_c/QTEMP/PROFT.DBF"
fail() { echo "INSTALADOR: $*" >&2; exit 1; }

"$WINE" "$installer" /S "/D=C:\\TemparioPrueba"
/usr/lib/wine/wineserver -w
(cd "$carga" && find . -type f) | while read -r f; do
    cmp -s "$carga/$f" "$target/$f" || fail "falta o difiere $f"
done
uninstaller="$target/Desinstalar TransQuimboSeneca.exe"
[ -f "$uninstaller" ] || fail "no hay desinstalador"
start_menu=$(find "$WINEPREFIX/drive_c/users" -path "*TransQuimboSeneca*" -name "Ayuda de TransQuimboSeneca.lnk" | head -1)
[ -n "$start_menu" ] || fail "no hay acceso a la ayuda en el menú Inicio"
"$WINE" "$target/quimbo.exe" --help | grep -q "Séneca" || fail "quimbo.exe instalado no responde"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TransQuimboSeneca'
entry=$("$WINE" reg query "$key" 2>/dev/null | tr -d '\r' || true)
for value in "DisplayName    REG_SZ    TransQuimboSeneca" "DisplayVersion    REG_SZ    1.0" \
             "InstallLocation    REG_SZ    C:\\TemparioPrueba" \
             "UninstallString    REG_SZ    \"C:\\TemparioPrueba\\Desinstalar TransQuimboSeneca.exe\"" \
             "EstimatedSize    REG_DWORD"; do
    grep -qF "$value" <<<"$entry" || fail "falta en Aplicaciones de Configuración: $value"
done

# Reinstalling: the school's own table stays, a table corrected in place is kept aside, and
# while the program runs (its file held) the installer waits for it to be closed.
echo "NIVEL;ESTUDIOS" > "$target/niveles_estudios_centro.csv"
echo "# corregida por el centro" >> "$target/niveles_estudios.csv"
corrected=$(cat "$target/niveles_estudios.csv")
rm -f "$target/retenido" "$target/soltado"
"$WINE" "$hold_file" 'C:\TemparioPrueba\quimbo.exe' 4 'C:\TemparioPrueba\retenido' \
    'C:\TemparioPrueba\soltado' &
holder=$!
for _ in $(seq 300); do [ -f "$target/retenido" ] && break; sleep 0.1; done
[ -f "$target/retenido" ] || fail "el programa que hace de TransQuimboSeneca abierto no arrancó"
"$WINE" "$installer" /S "/D=C:\\TemparioPrueba"
/usr/lib/wine/wineserver -w
wait $holder || fail "el programa que retiene quimbo.exe no ha funcionado"
[ -f "$target/soltado" ] || fail "el instalador no esperó a que se cerrara el programa"
# Nothing was written while the program ran: every installed file changed after it let go.
# (The installer keeps each file's own modification time: the change time tells when it wrote.)
written_before=$(cd "$carga" && find . -type f | while read -r f; do
    [ -n "$(find "$target/$f" -cnewer "$target/soltado")" ] || echo "$f"; done)
[ -z "$written_before" ] || fail "el instalador escribió con el programa abierto: $written_before"
rm -f "$target/retenido" "$target/soltado"
cmp -s "$carga/niveles_estudios.csv" "$target/niveles_estudios.csv" || fail "no se repuso niveles_estudios.csv"
[ "$(cat "$target/niveles_estudios_anterior.csv")" = "$corrected" ] || fail "se perdió la tabla corregida"
[ -f "$target/niveles_estudios_centro.csv" ] || fail "la reinstalación borró la tabla del centro"

# _?= runs the uninstaller in place and waits for it.
"$WINE" "$uninstaller" /S "_?=C:\\TemparioPrueba"
/usr/lib/wine/wineserver -w
(cd "$carga" && find . -type f) | while read -r f; do
    [ ! -e "$target/$f" ] || fail "la desinstalación dejó $f"
done
[ -f "$target/Tempario.ini" ] || fail "la desinstalación borró Tempario.ini"
for own in niveles_estudios_centro.csv niveles_estudios_anterior.csv; do
    [ -f "$target/$own" ] || fail "la desinstalación borró $own, que es del centro"
done
! "$WINE" reg query "$key" >/dev/null 2>&1 || fail "queda en Aplicaciones de Configuración"
[ -f "$drive_c/QTEMP/PROFT.DBF" ] || fail "la desinstalación tocó C:\\QTEMP"
[ ! -e "$(dirname "$start_menu")" ] || fail "quedan accesos en el menú Inicio"
rm -rf "$target" "$drive_c/QTEMP"
echo "Instalador: instala, se registra, espera al programa abierto, guarda lo del centro y se" \
     "desinstala sin tocar Tempario.ini ni C:\\QTEMP."
