#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# check-licence.sh [FILE...]
# Fails unless every source file opens with the project's licence line (after a "#!" line where it
# has one): "// SPDX-License-Identifier: GPL-2.0-or-later" in C++, the same after "#" in CMake,
# shell (bash completions too), make and desktop files, after '.\"' in manual pages. Without FILEs
# it checks every file git tracks in the checkout it belongs to, and fails when git cannot list them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
licence="SPDX-License-Identifier: GPL-2.0-or-later"

if [ $# -eq 0 ]; then
  cd "$root"
  listed=$(git ls-files) || { echo "check-licence: cannot list the files of $root with git" >&2; exit 2; }
  [ -n "$listed" ] || { echo "check-licence: git lists no files in $root" >&2; exit 2; }
  mapfile -t files <<<"$listed"
else
  files=("$@")
fi

missing=0
checked=0
for file in "${files[@]}"; do
  case $file in
    *.cpp | *.h | *.hpp | *.cc | *.c) want="// $licence" ;;
    *.1) want=".\\\" $licence" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.bash-completion | *.desktop.in | rules | */rules) want="# $licence" ;;
    *) if [ "$(head -c 2 -- "$file" | tr -d '\0')" = "#!" ]; then want="# $licence"; else continue; fi ;;
  esac
  checked=$((checked + 1))
  first=$(head -n 1 -- "$file")
  line=$first
  case $first in '#!'*) line=$(sed -n 2p -- "$file") ;; esac
  if [ "$line" != "$want" ]; then
    echo "$file: does not open with '$want'" >&2
    missing=$((missing + 1))
  fi
done
if [ $missing -gt 0 ]; then
  echo "check-licence: $missing of $checked source files lack the licence line" >&2
  exit 1
fi
echo "check-licence: all $checked source files carry the licence line"
