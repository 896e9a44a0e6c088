#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# licence_check_test.sh CHECK-SCRIPT
# Each case is one file given to scripts/check-licence.sh and the exit status it must give: the
# licence line in each comment form passes, a missing, misplaced or different line fails; and the
# check of a whole checkout fails where git cannot list its files.
set -u
check=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrana-licence-XXXXXX")
trap 'rm -rf "$work"' EXIT
line="SPDX-License-Identifier: GPL-2.0-or-later"
failures=0

# case NAME STATUS TEXT: writes TEXT to work/NAME and expects STATUS from the check.
case_() {
  local name=$1 status=$2 text=$3
  mkdir -p "$(dirname "$work/$name")"
  printf '%s' "$text" >"$work/$name"
  (cd "$work" && "$check" "$name" >/dev/null 2>&1)
  local got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL: $name gave exit status $got, expected $status" >&2
    failures=$((failures + 1))
  fi
}

case_ ok.cpp                 0 "// $line"$'\n#include <cstdio>\n'
case_ ok.h                   0 "// $line"$'\n#pragma once\n'
case_ sub/CMakeLists.txt     0 "# $line"$'\nadd_library(x x.cpp)\n'
case_ ok.cmake               0 "# $line"$'\n'
case_ ok.sh                  0 $'#!/bin/sh\n'"# $line"$'\necho\n'
case_ tool                   0 $'#!/usr/bin/env bash\n'"# $line"$'\n'
case_ ok.1                   0 ".\\\" $line"$'\n.TH X 1\n'
case_ ok.desktop.in          0 "# $line"$'\n[Desktop Entry]\n'
case_ tool.bash-completion   0 "# $line"$'\ncomplete -F _tool tool\n'
case_ notes.md               0 $'# Notes\n'
case_ bare.cpp               1 $'#include <cstdio>\n'
case_ hash-form.cpp          1 "# $line"$'\n'
case_ second-line.h          1 $'#pragma once\n'"// $line"$'\n'
case_ other/CMakeLists.txt   1 $'# SPDX-License-Identifier: MIT\n'
case_ after-comment.sh       1 $'#!/bin/sh\n# what it does\n'"# $line"$'\n'
case_ untagged-tool          1 $'#!/bin/sh\necho\n'
case_ bare.1                 1 $'.TH X 1\n'
case_ bare.bash-completion   1 $'complete -F _tool tool\n'
case_ empty.cpp              1 ''

# One bad file among good ones fails the whole check.
(cd "$work" && "$check" ok.cpp bare.cpp ok.sh >/dev/null 2>&1)
[ $? -eq 1 ] || { echo "FAIL: a bad file among good ones passed" >&2; failures=$((failures + 1)); }

# Outside a git checkout there is nothing to list, which must not pass as "all files carry it".
mkdir -p "$work/lone/scripts"
cp "$check" "$work/lone/scripts/"
(cd "$work/lone" && GIT_CEILING_DIRECTORIES=$work ./scripts/$(basename "$check") >/dev/null 2>&1)
[ $? -eq 2 ] || { echo "FAIL: the check outside a git checkout did not fail with status 2" >&2; failures=$((failures + 1)); }

if [ $failures -gt 0 ]; then exit 1; fi
echo "all licence-line cases give their exit status"
