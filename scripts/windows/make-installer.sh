#!/usr/bin/env bash
# Builds TransQuimboSeneca-instalar.exe from the folder of what is installed. Usage: CARGA SALIDA
set -euo pipefail
carga="$(cd "$1" && pwd)"
salida="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
nsi="$(cd "$(dirname "$0")/../../installer" && pwd)/TransQuimboSeneca.nsi"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every file of the folder, installed and removed by name (subfolders deepest last on removal).
{
    echo '!macro InstalarArchivos'
    (cd "$carga" && find . -type d ! -name . | sort) | while read -r d; do
        echo "    CreateDirectory \"\$INSTDIR\\${d#./}\""
    done | sed 's|/|\\|g'
    (cd "$carga" && find . -type f | sort) | while read -r f; do
        rel="${f#./}"
        echo "    File \"/oname=${rel//\//\\}\" \"$carga/$rel\""
    done
    echo '!macroend'
    echo '!macro BorrarArchivos'
    (cd "$carga" && find . -type f | sort) | while read -r f; do
        rel="${f#./}"
        echo "    Delete \"\$INSTDIR\\${rel//\//\\}\""
    done
    (cd "$carga" && find . -type d ! -name . | sort -r) | while read -r d; do
        rel="${d#./}"
        echo "    RMDir \"\$INSTDIR\\${rel//\//\\}\""
    done
    echo '!macroend'
} > "$work/archivos.nsh"
cp "$nsi" "$work/"
# The version of the project, and the size that Settings > Apps shows.
version=$(sed -n 's/^project(TransQuimboSeneca VERSION \([0-9.]*\).*/\1/p' \
          "$(dirname "$nsi")/../CMakeLists.txt")
size_kb=$(du -sk "$carga" | cut -f1)
makensis -V2 -DCARGA="$carga" -DSALIDA="$salida" -DVERSION="$version" -DTAMANO_KB="$size_kb" \
    "$work/TransQuimboSeneca.nsi"
