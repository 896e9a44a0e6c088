#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the package twice from nothing (scripts/package.sh after removing its build folder) and
# fails unless both .debs are the same bytes; on a difference it names the files that differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for run in 1 2; do
  echo "== package build $run"
  rm -rf build-package
  ./scripts/package.sh >"$work/package-$run.log" 2>&1 || { cat "$work/package-$run.log" >&2; exit 1; }
  deb=$(ls dist/veltrana_*.deb)
  cp "$deb" "$work/$run.deb"
  sha256sum "$deb" | sed "s|dist/|run $run: |"
done

if cmp -s "$work/1.deb" "$work/2.deb"; then
  echo "the two builds are the same bytes: $(basename "$deb")"
  exit 0
fi
echo "FAIL: the two builds differ" >&2
for run in 1 2; do
  mkdir -p "$work/x$run/control" "$work/x$run/data"
  dpkg-deb -e "$work/$run.deb" "$work/x$run/control"
  dpkg-deb -x "$work/$run.deb" "$work/x$run/data"
  dpkg-deb --fsys-tarfile "$work/$run.deb" | tar -tv --full-time >"$work/x$run/listing"
done
diff -r "$work/x1" "$work/x2" >&2 || true
exit 1
