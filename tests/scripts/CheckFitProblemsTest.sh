#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/check-fit-problems.py on a copy of the certified problems: the copy as it is passes, and a
# dropped row, a changed digit of a certified value, a changed data value, a changed model and a
# model naming what it may not each fail and name their file.
#   CheckFitProblemsTest.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
check=$source_dir/scripts/check-fit-problems.py
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$source_dir"/tests/fitting/problems/*.txt "$folder/"

failed=0
problem() {
  echo "FAIL: $*"
  failed=1
}

# expect STATUS NAME: runs the check on the copy; its status must be STATUS and, for a failure, its
# output must name NAME.
expect() {
  local status output
  output=$(python3 "$check" "$folder" 2>&1)
  status=$?
  [[ $status == "$1" ]] || problem "expected status $1, got $status: $output"
  [[ -z ${2-} || $output == *"$2"* ]] || problem "expected the output to name $2: $output"
}

expect 0

# inject FILE SED-SCRIPT REASON: one offence in FILE, which must fail for REASON, then the file back.
inject() {
  cp "$folder/$1" "$folder/$1.orig"
  sed -i "$2" "$folder/$1"
  cmp -s "$folder/$1" "$folder/$1.orig" && problem "the offence '$2' changed nothing in $1"
  mv "$folder/$1.orig" "$folder/keep.orig"
  expect 1 "$1: $3"
  mv "$folder/keep.orig" "$folder/$1"
}

inject Misra1a.txt '$d' '13 rows, obs says 14'
inject Kirby2.txt 's/^# b3: 2.5961181191E-03/# b3: 2.5971181191E-03/' 'rss at the certified values'
inject MGH09.txt 's/^6.250000E-02 2.460000E-02$/6.250000E-02 2.461000E-02/' 'rss at the certified values'
inject Roszman1.txt 's/^# model: y = b1/# model: y = 1 + b1/' 'rss at the certified values'
inject Eckerle4.txt 's/^# model: y = (b1\/b2)\*exp/# model: y = (b1\/b2)*__import__/' "the model names '__import__'"
inject Rat43.txt 's/^# dof: 11/# dof: 9/' 'dof 9 is not obs - params = 11'
inject BoxBOD.txt '/^# rsd:/d' 'header keys are'

# A folder without problem files fails rather than passing with nothing checked.
rm "$folder"/*.txt
expect 1 "no problem files"

if [[ $failed == 0 ]]; then echo "check-fit-problems passes the problems and refuses each offence"; fi
exit $failed
