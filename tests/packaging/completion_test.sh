#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# completion_test.sh COMPLETION PROGRAM
# The bash completion offers exactly the subcommands of PROGRAM --help and, for each subcommand,
# exactly the options its own --help lists (and --help), and the values of the options that take
# a fixed set.
set -u
completion=$1
program=$2
# shellcheck source=/dev/null
source "$completion"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# complete WORD...: what completing the last word offers, sorted, one line.
complete_words() {
  COMP_WORDS=(veltrana-cli "$@")
  COMP_CWORD=$#
  _veltrana_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}
sorted() { tr ' ' '\n' | grep -v '^$' | sort | paste -sd' '; }

subcommands=$("$program" --help | sed -nE 's/^  veltrana-cli ([a-z]+).*/\1/p' | sort -u | paste -sd' ')
[[ -n $subcommands ]] || fail "no subcommands in $program --help"
expected=$(echo "$subcommands --help --version" | sorted)
got=$(complete_words "")
[[ $got == "$expected" ]] || fail "subcommands: offered '$got', expected '$expected'"

for s in $subcommands; do
  expected=$( ("$program" "$s" --help | sed -nE 's/^  (-[-a-z]+).*/\1/p'; echo --help) | sort | paste -sd' ')
  got=$(complete_words "$s" -)
  [[ $got == "$expected" ]] || fail "$s: offered '$got', expected '$expected'"
done

[[ $(complete_words dump f.rlt --page "") == "XY XYZ" ]] || fail "--page values"
[[ $(complete_words render f.rlt --view "") == "1 2 3 4" ]] || fail "--view values"
[[ $(complete_words render f.rlt --format "") == "bmp pdf png svg" ]] || fail "--format values"
[[ $(complete_words analyze g) == "gold-section" ]] || fail "analyze's searches"
[[ -z $(complete_words sample --curve "") ]] || fail "a number is not completed"
((failed == 0)) && echo "the completion matches the program's help"
exit $failed
