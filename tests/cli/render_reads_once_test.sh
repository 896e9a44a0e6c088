#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# render_reads_once_test.sh VELTRANA_CLI
# A curve picture reads its sample file once, the legend's curve count included: the whole diagram,
# a zoomed view and a diagram of two curves with their legend, each watched under strace. (Names
# given with --legend are checked against the header before anything is drawn: a read of its own.)
set -u
cli=$1
command -v strace >/dev/null || { echo "FAIL: strace is not installed, so the reads cannot be counted"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$cli" sample --curve 6 --coef 1,1,0 -o one.rlt || exit 1
"$cli" sample --curve 6 --coef 1,1,0 --curve 0 --coef 1,2 -o two.rlt || exit 1
status=0
check() {
  local file=$1
  shift
  strace -f -qq -e trace=open,openat -o trace "$cli" render "$file" --page XY "$@" -o out.png || { status=1; return; }
  local opens
  opens=$(grep -c "\"$file\"" trace)
  if [ "$opens" -ne 1 ]; then
    echo "FAIL: render $file $* opened it $opens times"
    grep "\"$file\"" trace
    status=1
  fi
}
check one.rlt
check one.rlt --view-x -1,1 --view-y -0.5,0.5
check two.rlt
check two.rlt --view-x 0,3 --view-y -2,2
[ "$status" -eq 0 ] && echo "every picture read its file once"
exit "$status"
