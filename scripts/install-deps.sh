#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, only those that are missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libxml2-dev libxml2-utils libgtest-dev
          qt6-base-dev qt6-translations-l10n libfontconfig-dev fonts-liberation python3
          python3-dbfread python3-dbf python3-xlib libchm-dev fp-utils clang xvfb xauth)
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
# The sanitizers' and libFuzzer's runtime of the installed clang's own version.
"$(dirname "$0")/install-packages.sh" "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
