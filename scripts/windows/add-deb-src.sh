#!/usr/bin/env bash
# Adds a deb-src entry for every binary package source of this machine's apt configuration (the
# same mirrors, suites, components and keys), so that Debian's source packages can be fetched
# with apt-get source. Does nothing when a deb-src entry already exists.
set -euo pipefail
src_list=/etc/apt/sources.list.d/transquimboseneca-src.sources
shopt -s nullglob
lists=(/etc/apt/sources.list.d/*.list)
[ -f /etc/apt/sources.list ] && lists+=(/etc/apt/sources.list)
stanzas=(/etc/apt/sources.list.d/*.sources)
shopt -u nullglob
if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${lists[@]}" "${stanzas[@]}"; then
    exit 0
fi
[ "$(id -u)" -eq 0 ] || { echo "Hace falta root para añadir $src_list" >&2; exit 1; }
{
    # deb822 stanzas: the binary ones, with their type changed.
    for file in "${stanzas[@]}"; do
        [ "$file" = "$src_list" ] && continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
    done
    # One-line entries: "deb [options] URI suite components..."
    for file in "${lists[@]}"; do
        awk '$1 == "deb" {
                 i = 2; options = ""
                 if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options " " $i; i++ }
                                   options = options " " $i; i++ }
                 printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
                 for (j = i + 2; j <= NF; j++) printf " %s", $j
                 if (options ~ /signed-by=/) { match(options, /signed-by=[^] ]*/)
                     printf "\nSigned-By: %s", substr(options, RSTART + 10, RLENGTH - 10) }
                 printf "\n\n" }' "$file"
    done
} > "$src_list"
if ! grep -q '^Types: deb-src' "$src_list"; then
    rm -f "$src_list"
    echo "No se encuentra ninguna fuente de paquetes de Debian en /etc/apt de la que derivar deb-src." >&2
    exit 1
fi
echo "Añadidas fuentes deb-src en $src_list" >&2
apt-get update -qq
