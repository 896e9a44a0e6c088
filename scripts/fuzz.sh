#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fuzzes for SECONDS seconds each (default 60) the given targets (default: sample):
#   sample  the sample-file readers and plots, from the seed files in fuzz/corpus;
#   formula the typed formulas' parser, compiled program and evaluator, from fuzz/formula-corpus;
#   data    the reader of data files of measured points, from fuzz/data-corpus;
#   document the diagram documents' reader, and each document it takes read back, from
#           fuzz/document-corpus;
#   bmp ico jpeg  the picture loader of that kind, as Open Diagram opens such a file;
#   emf wmf  the metafile helper's drawing of that kind, in the fuzzer's own process;
#           all from small valid pictures the project writes itself (tests/pictures/WritePictureSeeds.cpp).
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz. Exits non-zero on a crash, an input that takes more than 2 s, or any sanitizer
# report, leaks included but for the one library fuzz/lsan.supp names; the offending input is kept
# in build-fuzz/findings.
set -euo pipefail
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(sample)
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fuzzers=()
pictures=0
for t in "${targets[@]}"; do
  case $t in
    sample) fuzzers+=(sample_file_fuzzer) ;;
    formula) fuzzers+=(formula_fuzzer) ;;
    data) fuzzers+=(data_file_fuzzer) ;;
    document) fuzzers+=(document_fuzzer) ;;
    bmp | ico | jpeg | emf | wmf) fuzzers+=("${t}_fuzzer"); pictures=1 ;;
    *) echo "fuzz.sh: unknown target '$t' (sample, formula, data, document, bmp, ico, jpeg, emf, wmf)" >&2; exit 2 ;;
  esac
done
[ $pictures -eq 0 ] || fuzzers+=(write_picture_seeds)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELTRANA_CORE_ONLY=OFF -DVELTRANA_FUZZ=ON \
  -DVELTRANA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${fuzzers[@]}"

# The corpus grows while fuzzing, so it works on copies and leaves the seeds in the tree alone.
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrana-corpus-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings
[ $pictures -eq 0 ] || QT_QPA_PLATFORM=offscreen build-fuzz/tests/pictures/write_picture_seeds "$work/seeds"

for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  if [ "$t" = sample ]; then
    cp fuzz/corpus/* "$work/$t"/
    fuzzer=build-fuzz/fuzz/sample_file_fuzzer
    max_len=4096
  elif [ "$t" = formula ]; then
    cp fuzz/formula-corpus/* "$work/$t"/
    fuzzer=build-fuzz/fuzz/formula_fuzzer
    max_len=1200
  elif [ "$t" = data ]; then
    cp fuzz/data-corpus/* "$work/$t"/
    fuzzer=build-fuzz/fuzz/data_file_fuzzer
    max_len=4096
  elif [ "$t" = document ]; then
    cp fuzz/document-corpus/* "$work/$t"/
    fuzzer=build-fuzz/fuzz/document_fuzzer
    max_len=4096
  else
    cp "$work/seeds/$t"/* "$work/$t"/
    fuzzer=build-fuzz/fuzz/${t}_fuzzer
    max_len=16384
  fi
  echo "== $t for $seconds seconds"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/fuzz/lsan.supp" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$fuzzer" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$t-" "$work/$t"
done
