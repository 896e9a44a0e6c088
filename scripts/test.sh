#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, checks that every include points down the layers and that every source
# file carries the licence line, builds everything and runs every test: the full build, the
# toolkit-free libraries again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# fuzzers of sample files, formulas, documents, data files and pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Runs ctest and keeps its summary line for the closing count.
run_ctest() {
  ctest "$@" --output-on-failure -j "$jobs" --timeout 300 | tee -a "$log"
}

# Section headers carry the time since the start, so slow steps show.
section() { echo "== $* (at ${SECONDS} s)"; }

section "layers"
"$root/scripts/check-layers.sh"

section "licence lines"
"$root/scripts/check-licence.sh"

# Line tables only (-g1): backtraces and sanitizer reports keep their files and lines, the code is
# the same, and the build takes a fifth less, which keeps the suite within ten minutes on two cores.
section "full build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen run_ctest --test-dir build

section "toolkit-free libraries under ASan and UBSan"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVELTRANA_CORE_ONLY=ON \
  -DVELTRANA_SANITIZE=ON -DVELTRANA_BENCH=OFF >/dev/null
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest --test-dir build-san

# The fuzzing is what gives way when the suite grows: on two cores the whole command stays within
# ten minutes (9 min 48 s before the sample files went from 30 seconds to 20, the pictures from 6 to 5).
section "fuzzing sample files for 20 seconds, typed formulas, documents and data files for 5, and each picture kind for 5"
"$root/scripts/fuzz.sh" 20 sample
"$root/scripts/fuzz.sh" 5 formula document data
"$root/scripts/fuzz.sh" 5 bmp ico jpeg emf wmf

# One closing line over both test runs (a failure has already stopped the script).
awk '/tests failed out of/ { total += $NF } /^[[:space:]]+[0-9]+ - .*\(Skipped\)$/ { skipped++ }
     END { printf "tests: %d passed, 0 failed, %d skipped\n", total - skipped, skipped }' "$log"
