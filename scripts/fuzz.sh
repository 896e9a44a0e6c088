#!/usr/bin/env bash
# Fuzzes the sample-file readers and plots for SECONDS seconds (default 60): builds the libFuzzer
# target with clang under AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz and runs it
# from the seed files in fuzz/corpus. Exits non-zero on a crash, a hang (10 s per input) or any
# sanitizer report; the offending input is kept in build-fuzz/findings.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELTRANA_CORE_ONLY=ON -DVELTRANA_FUZZ=ON \
  -DVELTRANA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target sample_file_fuzzer

# The corpus grows while fuzzing, so it works on a copy and leaves the seeds in the tree alone.
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrana-corpus-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work"/
mkdir -p build-fuzz/findings

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-fuzz/fuzz/sample_file_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/" "$work"
