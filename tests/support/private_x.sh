# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the test scripts that run the program on a private X server:
#   . private_x.sh NAME    makes $work (removed at the end), fail MESSAGE, and start_x
# start_x starts Xvfb and exports DISPLAY; every process id added to `started` ends with the script.
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrana-$1-XXXXXX")
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
start_x() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed (package xvfb)"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
  started+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(cat "$work/display")
}
