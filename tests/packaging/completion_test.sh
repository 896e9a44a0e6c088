#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# completion_test.sh COMPLETION PROGRAM
# The bash completion offers exactly the subcommands of PROGRAM --help and, for each subcommand,
# exactly the options its own --help lists (and --help), and the values of the options that take
# a fixed set (render's formats as its --help lists them).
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

# Once a letter is typed, the options that take a value are also offered as "--opt=": those whose
# line in the help names a value.
for s in $subcommands; do
  help=$("$program" "$s" --help)
  expected=$( (sed -nE 's/^  (--[-a-z]+).*/\1/p' <<<"$help"; sed -nE 's/^  (--[-a-z]+) [^ ].*/\1=/p' <<<"$help";
    echo --help) | grep -- '^--[a-z]' | sort | paste -sd' ')
  offered=$(for letter in {a..z}; do complete_words "$s" "--$letter"; done | tr ' ' '\n' | grep -v '^$' | sort -u | paste -sd' ')
  [[ $offered == "$expected" ]] || fail "$s: offered '$offered' after a letter, expected '$expected'"
done
[[ $(complete_words dump f.rlt --pa) == "--page --page=" ]] || fail "--pa"

# render's picture formats, as its help lists them from the program's table of formats.
formats=$("$program" render --help | sed -nE 's/^  --format ([a-z|]+) .*/\1/p' | tr '|' ' ' | sorted)
[[ $formats == *png* ]] || fail "no formats in $program render --help"

# "--opt=VALUE", as bash splits it ("--opt" "=" VALUE) and as one word, and shortened options.
[[ $(complete_words dump f.rlt --page = "") == "XY XYZ" ]] || fail "--page= values, split"
[[ $(complete_words dump f.rlt --page = X) == "XY XYZ" ]] || fail "--page=X values, split"
[[ $(complete_words dump f.rlt --page=) == "--page=XY --page=XYZ" ]] || fail "--page= values, one word"
[[ $(complete_words render f.rlt --view=) == "--view=1 --view=2 --view=3 --view=4" ]] || fail "--view= values"
[[ $(complete_words render f.rlt --format = "") == "$formats" ]] || fail "--format= values, split"
[[ $(complete_words render f.rlt --format=s) == "--format=svg" ]] || fail "--format=s value"
[[ $(complete_words render f.rlt --form "") == "$formats" ]] || fail "--form values"
[[ $(complete_words render f.rlt --form=pn) == "--form=png" ]] || fail "--form=pn value"
[[ -z $(complete_words sample --curve=) ]] || fail "a number after = is not completed"
[[ $(complete_words dump f.rlt --page "") == "XY XYZ" ]] || fail "--page values"
[[ $(complete_words render f.rlt --view "") == "1 2 3 4" ]] || fail "--view values"
[[ $(complete_words render f.rlt --format "") == "$formats" ]] || fail "--format values"
[[ $(complete_words analyze g) == "gold-section" ]] || fail "analyze's searches"
[[ -z $(complete_words sample --curve "") ]] || fail "a number is not completed"
((failed == 0)) && echo "the completion matches the program's help"
exit $failed
