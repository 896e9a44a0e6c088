#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks that every include and every library link points down the layers: a file may include the
# headers of its own folder and of the folders its row lists, and a folder's CMakeLists.txt may link
# only the libraries of those folders. Prints each offence and exits 1 when there is one.
# (That the toolkit-free libraries include no Qt header is checked by the build without Qt.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# folder: the folders below it that it may use. tests/ sits above everything.
declare -A may_use=(
  [core]=""
  [functions]="core"
  [analysis]="core functions"
  [samplefile]="core functions"
  [plot]="core samplefile"
  [engine]="core functions analysis samplefile plot"
  [controls]="core"
  [pictures]="core engine"
  [windows]="core functions analysis samplefile plot engine controls"
  [app]="core functions analysis samplefile plot engine pictures controls windows"
  [cli]="core functions analysis samplefile plot engine pictures"
  [bench]="core functions analysis samplefile plot engine"
  [fuzz]="core functions analysis samplefile plot engine pictures"
  [packaging]=""  # install files and the Debian package; no code
  [tests]="core functions analysis samplefile plot engine pictures controls windows app cli"
)
# Folders without a Qt header at all.
toolkit_free="core functions analysis samplefile"

# The folder a library of ours belongs to: veltrana_plot_qt -> plot.
library_folder() {
  case $1 in
    veltrana-cli) echo cli ;;
    veltrana_*) local f=${1#veltrana_}; echo "${f%_qt}" ;;
  esac
}

allowed() {  # allowed FOLDER USED
  [[ $1 == "$2" ]] && return 0
  [[ " ${may_use[$1]} " == *" $2 "* ]]
}

failures=0
fail() {
  echo "layers: $*" >&2
  failures=$((failures + 1))
}

for folder in "${!may_use[@]}"; do
  [[ -d $folder ]] || fail "the table names $folder/, which does not exist"
done
for dir in */; do
  dir=${dir%/}
  [[ -f $dir/CMakeLists.txt && -z ${may_use[$dir]+set} ]] && fail "$dir/ has no row in the table"
done

# Includes: "folder/Header.h" or <folder/Header.h> of one of our folders.
while IFS=: read -r file line text; do
  folder=${file%%/*}
  [[ -n ${may_use[$folder]+set} ]] || continue
  target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"$text")
  used=${target%%/*}
  [[ $target == */* && -n ${may_use[$used]+set} ]] || continue
  allowed "$folder" "$used" || fail "$file:$line: $folder/ may not include $target"
done < <(git ls-files -co --exclude-standard '*.h' '*.cpp' | xargs grep -nE '^[[:space:]]*#[[:space:]]*include' /dev/null)

for folder in $toolkit_free; do
  while IFS= read -r hit; do
    fail "$hit: $folder/ is toolkit-free"
  done < <(git ls-files -co --exclude-standard "$folder" | grep -E '\.(h|cpp)$' |
           xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' /dev/null || true)
done

# Links: the libraries named in each folder's target_link_libraries calls.
while IFS= read -r cmake; do
  folder=${cmake%%/*}
  [[ -n ${may_use[$folder]+set} ]] || continue
  for lib in $(awk '/target_link_libraries\(/ { on = 1 } on { print } on && /\)/ { on = 0 }' "$cmake" |
               grep -oE 'veltrana[-_][a-z_]+' | sort -u); do
    used=$(library_folder "$lib")
    [[ -n $used && -n ${may_use[$used]+set} ]] || continue
    allowed "$folder" "$used" || fail "$cmake: $folder/ may not link $lib"
  done
done < <(git ls-files -co --exclude-standard 'CMakeLists.txt' '*/CMakeLists.txt')

if ((failures > 0)); then
  echo "layers: $failures offence(s); see the table in scripts/check-layers.sh" >&2
  exit 1
fi
echo "layers: every include and link points down"
