#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# fit-vs-gnuplot.sh [BUILD_DIR] [RUNS]
# Times `veltrana-cli fit` against gnuplot's `fit` (gnuplot-nox) on the same 100000 points of a
# Gaussian on a linear background (bench/FitBenchData.h, written by BUILD_DIR/bench/bench_fit_data),
# the same model and the same start: RUNS (default 5) runs of each in turn after one warm-up of
# each, the median wall time of each, and their ratio. Fails unless both fits succeed and reach the
# same coefficients (to a relative 1e-6; gnuplot stops at its default FIT_LIMIT of 1e-5).
set -euo pipefail
build=${1:-build}
runs=${2:-5}
cli=$build/cli/veltrana-cli
writer=$build/bench/bench_fit_data
for tool in "$cli" "$writer"; do
  [[ -x $tool ]] || { echo "fit-vs-gnuplot: $tool is not built" >&2; exit 2; }
done
command -v gnuplot >/dev/null || { echo "fit-vs-gnuplot: gnuplot is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/gaussian.dat
"$writer" >"$data"

# The model, its start and gnuplot's spelling of both.
formula='A*exp(-((X-B)/C)^2/2)+D+E*X'
start=4,3.8,1,0.5,0.2
cat >"$work/fit.gp" <<EOF
set fit quiet
set fit logfile '/dev/null'
f(x) = a*exp(-((x-b)/c)**2/2)+d+e*x
a=4; b=3.8; c=1; d=0.5; e=0.2
fit f(x) '$data' using 1:2 via a,b,c,d,e
set print '-'
print sprintf('A %.17g', a)
print sprintf('B %.17g', b)
print sprintf('C %.17g', c)
print sprintf('D %.17g', d)
print sprintf('E %.17g', e)
EOF
ours=("$cli" fit "$data" --curve-formula "$formula" --coef "$start")
theirs=(gnuplot "$work/fit.gp")

# run OUTPUT COMMAND...: runs the command with its standard output into OUTPUT and prints its wall
# time in seconds; fails when the command does.
run() {
  local output=$1 begin end
  shift
  begin=$EPOCHREALTIME
  "$@" >"$output" 2>"$output.err" || { echo "fit-vs-gnuplot: '$*' failed: $(cat "$output.err")" >&2; return 1; }
  end=$EPOCHREALTIME
  echo "$begin $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}

run "$work/ours.txt" "${ours[@]}" >/dev/null
run "$work/theirs.txt" "${theirs[@]}" >/dev/null
: >"$work/ours.times"
: >"$work/theirs.times"
for ((i = 0; i < runs; i++)); do
  run "$work/ours.txt" "${ours[@]}" >>"$work/ours.times"
  run "$work/theirs.txt" "${theirs[@]}" >>"$work/theirs.times"
done
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
our_time=$(median "$work/ours.times")
their_time=$(median "$work/theirs.times")

echo "points: $(grep -vc '^#' "$data"), model $formula, start $start"
echo "veltrana-cli fit: median $our_time s of $runs runs"
echo "gnuplot fit:      median $their_time s of $runs runs"
awk -v a="$our_time" -v b="$their_time" 'BEGIN { printf "ratio veltrana/gnuplot: %.3f\n", a / b }'

# The coefficients side by side: ours "NAME VALUE STDERR", gnuplot's "NAME VALUE".
awk '
  FNR == NR && /^[A-E] / { ours[$1] = $2; next }
  FNR != NR && /^[A-E] / { theirs[$1] = $2 }
  END {
    bad = 0
    for (i = 1; i <= 5; i++) {
      name = substr("ABCDE", i, 1)
      if (!(name in ours) || !(name in theirs)) { print "coefficient " name " missing"; bad = 1; continue }
      d = ours[name] - theirs[name]; if (d < 0) d = -d
      scale = theirs[name] < 0 ? -theirs[name] : theirs[name]
      agree = d <= 1e-6 * scale
      printf "%s  veltrana %-22s gnuplot %-22s %s\n", name, ours[name], theirs[name], agree ? "same" : "DIFFERENT"
      if (!agree) bad = 1
    }
    exit bad
  }' "$work/ours.txt" "$work/theirs.txt" || { echo "fit-vs-gnuplot: the fits reach different coefficients" >&2; exit 1; }
