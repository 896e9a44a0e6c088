#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the full build, the toolkit-free
# libraries again under AddressSanitizer and UndefinedBehaviorSanitizer, and the sample-file fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
jobs=$(nproc)

echo "== full build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

echo "== toolkit-free libraries under ASan and UBSan"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRANA_CORE_ONLY=ON -DVELTRANA_SANITIZE=ON \
  -DVELTRANA_BENCH=OFF >/dev/null
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-san --output-on-failure -j "$jobs" --timeout 300

echo "== fuzzing sample files for 60 seconds"
"$root/scripts/fuzz.sh" 60
