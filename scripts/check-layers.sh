#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks that every include and every library link points down the layers: a file may include the
# headers of its own folder and of the folders its row lists, and a folder's CMakeLists.txt may link
# only the libraries of those folders. Prints each offence and exits 1 when there is one.
# An include is resolved as the compiler resolves it: a quoted name first against the including
# file's own folder ("../engine/Pipeline.h" counts as engine/), then, like every name in angle
# brackets, from the project root, where each folder's headers are reached by their folder's name.
# (That the toolkit-free libraries include no Qt header is checked by the build without Qt.)
#
#   check-layers.sh [TREE]   checks TREE (default: the checkout this script is in); a git checkout
#                            is listed by git, any other tree by its files.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || { echo "layers: cannot enter $root" >&2; exit 2; }

# folder: the folders below it that it may use. tests/ sits above everything.
declare -A may_use=(
  [core]=""
  [functions]="core"
  [measured]="core"
  [analysis]="core functions"
  [fitting]="core functions measured"
  [samplefile]="core functions"
  [plot]="core samplefile"
  [engine]="core functions measured analysis fitting samplefile plot"
  [controls]="core"
  [pictures]="core"
  [windows]="core functions measured analysis fitting samplefile plot engine controls"
  [app]="core functions measured analysis fitting samplefile plot engine pictures controls windows"
  [cli]="core functions measured analysis fitting samplefile plot engine pictures"
  [bench]="core functions measured analysis fitting samplefile plot engine pictures controls windows app"
  [fuzz]="core functions measured analysis fitting samplefile plot engine pictures"
  [packaging]=""  # install files and the Debian package; no code
  [tests]="core functions measured analysis fitting samplefile plot engine pictures controls windows app cli"
)
# Folders without a Qt header at all.
toolkit_free="core functions measured analysis fitting samplefile"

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

# Every source file and CMakeLists.txt of the folders in the table, one a line. Nothing to list is
# a failure of its own: a check that reads no file proves nothing.
list_files() {
  local folders
  folders=$(printf '%s\n' "${!may_use[@]}" | sort)
  if [[ -e .git ]]; then
    # shellcheck disable=SC2086  # the folder names are single words
    git ls-files -co --exclude-standard -- $folders
  else
    # shellcheck disable=SC2086
    find $folders -type f
  fi
}
if ! listing=$(list_files); then
  echo "layers: cannot list the files of $(pwd)" >&2
  exit 2
fi
mapfile -t sources < <(grep -E '\.(h|cpp)$' <<<"$listing" || true)
mapfile -t cmakes < <(grep -E '(^|/)CMakeLists\.txt$' <<<"$listing" || true)
if ((${#sources[@]} == 0 || ${#cmakes[@]} == 0)); then
  echo "layers: no source files or CMakeLists.txt found in $(pwd)" >&2
  exit 2
fi

for folder in "${!may_use[@]}"; do
  [[ -d $folder ]] || fail "the table names $folder/, which does not exist"
done
for dir in */; do
  dir=${dir%/}
  [[ -f $dir/CMakeLists.txt && -z ${may_use[$dir]+set} ]] && fail "$dir/ has no row in the table"
done

# normalize PATH: sets `normal` to PATH with "." and ".." taken out, relative to the root; empty
# when it leaves the root. (No subshell: it runs for every include.)
normalize() {
  local -a parts=() out=()
  local part
  normal=""
  IFS=/ read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    case $part in
      '' | .) ;;
      ..) ((${#out[@]} > 0)) || return 0
          unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  local IFS=/
  normal="${out[*]}"
}

# Includes: the file each one reaches, and the folder that file is in.
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]*)[">]'
while IFS=: read -r file line text; do
  folder=${file%%/*}
  [[ -n ${may_use[$folder]+set} ]] || continue
  [[ $text =~ $include_pattern ]] || continue
  quote=${BASH_REMATCH[1]} target=${BASH_REMATCH[2]}
  normal=""
  if [[ $quote == '"' && -f ${file%/*}/$target ]]; then
    normalize "${file%/*}/$target"
  elif [[ $target != ../* && $target == */* && -f $target ]]; then
    normalize "$target"
  fi
  reached=$normal used=${normal%%/*}
  [[ $reached == */* && -n ${may_use[$used]+set} ]] || continue
  allowed "$folder" "$used" || fail "$file:$line: $folder/ may not include $target ($reached)"
done < <(printf '%s\0' "${sources[@]}" | xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include' /dev/null || true)

for folder in $toolkit_free; do
  while IFS= read -r hit; do
    fail "$hit: $folder/ is toolkit-free"
  done < <(printf '%s\n' "${sources[@]}" | grep "^$folder/" |
           xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' /dev/null || true)
done

# Links: the libraries named in each folder's target_link_libraries calls.
for cmake in "${cmakes[@]}"; do
  folder=${cmake%%/*}
  [[ -n ${may_use[$folder]+set} ]] || continue
  for lib in $(awk '/target_link_libraries\(/ { on = 1 } on { print } on && /\)/ { on = 0 }' "$cmake" |
               grep -oE 'veltrana[-_][a-z_]+' | sort -u); do
    used=$(library_folder "$lib")
    [[ -n $used && -n ${may_use[$used]+set} ]] || continue
    allowed "$folder" "$used" || fail "$cmake: $folder/ may not link $lib"
  done
done

if ((failures > 0)); then
  echo "layers: $failures offence(s); see the table in scripts/check-layers.sh" >&2
  exit 1
fi
echo "layers: every include and link points down"
