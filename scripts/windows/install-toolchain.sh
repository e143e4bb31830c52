#!/usr/bin/env bash
# Installs what a Windows build needs on Debian: the MinGW-w64 cross compiler (POSIX threads),
# Wine to run what it builds, NSIS for the installer, GoogleTest's sources, and a deb-src entry
# so that libxml2 and qtbase can be cross-built from Debian's own sources.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 nsis dpkg-dev
          googletest cmake ninja-build pkg-config locales fp-utils)
"$(dirname "$0")/add-deb-src.sh"
"$(dirname "$0")/../install-packages.sh" "${packages[@]}"
# Wine takes the user's regional settings from the locale; the tests run in Spanish (Spain).
if ! locale -a 2>/dev/null | grep -qi '^es_ES.utf8$'; then
    sed -i 's/^# *es_ES.UTF-8 UTF-8/es_ES.UTF-8 UTF-8/' /etc/locale.gen
    locale-gen >/dev/null
fi
