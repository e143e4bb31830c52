#!/usr/bin/env bash
# Installs what is missing, builds from scratch into build/ and runs every test; then the Windows
# build (build-win/, cross-compiled with MinGW-w64) with its tests under Wine, the round trip
# compared byte for byte with Linux's and a silent install; then the suite again built with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and a smoke run of every fuzz
# target (build-fuzz/, FUZZ_SECONDS each, 60 by default).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

rm -rf build build-asan build-fuzz
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build
ctest --test-dir build --output-on-failure -j2

# The Windows release, the window included: Qt for Windows is built into a cache outside the
# repository the first time (about 31 minutes on two cores), and reused afterwards.
scripts/windows/test.sh build/bin

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIMBO_SANITIZE=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j2

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUIMBO_FUZZ=ON -DQUIMBO_BUILD_GUI=OFF -DBUILD_TESTING=OFF \
    -DQUIMBO_FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
cmake --build build-fuzz
# The smoke runs' summary lines; the whole output when one fails, so that its crash is seen.
if ctest --test-dir build-fuzz --output-on-failure -j2 -V > build-fuzz/smoke.log 2>&1; then
    grep -E "ejecuciones|Test +#|tests passed" build-fuzz/smoke.log
else
    cat build-fuzz/smoke.log
    exit 1
fi
