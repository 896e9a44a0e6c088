#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/check-layers.sh on a copy of the tree: the copy as it is passes, an upward include of each
# form and an upward link each fail and name their file, and a tree whose files cannot be listed
# fails rather than passing with nothing checked.
#   CheckLayersTest.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
check=$source_dir/scripts/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
for folder in core functions measured analysis fitting samplefile plot engine controls pictures windows app cli bench fuzz \
              packaging tests; do
  cp -r "$source_dir/$folder" "$tree/"
done

failed=0
problem() {
  echo "FAIL: $*"
  failed=1
}

# expect STATUS NAME: runs the check on the copy; its status must be STATUS and, for a failure, its
# output must name NAME.
expect() {
  local status output
  output=$("$check" "$tree" 2>&1)
  status=$?
  [[ $status == "$1" ]] || problem "expected status $1, got $status: $output"
  [[ -z ${2-} || $output == *"$2"* ]] || problem "expected the output to name $2: $output"
}

expect 0

# Each form of an include of engine/ from core/, one at a time.
while IFS='|' read -r file text; do
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$text" >"$tree/$file"
  expect 1 "$file:1: core/ may not include"
  rm "$tree/$file"
done <<'FORMS'
core/Injected.cpp|#include "engine/Pipeline.h"
core/Injected.cpp|#include <engine/Pipeline.h>
core/Injected.cpp|#include "../engine/Pipeline.h"
core/Injected.h|  #  include "./../plot/../engine/Pipeline.h"
core/deeper/Injected.h|#include "../../engine/Pipeline.h"
FORMS

# Includes that point down pass in every form, so the check does not refuse whatever it sees.
printf '#include "../core/Errors.h"\n#include <core/Errors.h>\n#include "Pipeline.h"\n' >"$tree/engine/Injected.cpp"
expect 0
rm "$tree/engine/Injected.cpp"

# A link up.
cp "$tree/core/CMakeLists.txt" "$tree/core.cmake"
echo 'target_link_libraries(veltrana_core PRIVATE veltrana_engine)' >>"$tree/core/CMakeLists.txt"
expect 1 "core/CMakeLists.txt: core/ may not link veltrana_engine"
mv "$tree/core.cmake" "$tree/core/CMakeLists.txt"

# A checkout git cannot list, and a tree that is not there.
echo 'gitdir: /nonexistent' >"$tree/.git"
expect 2 "cannot list"
rm "$tree/.git"
"$check" "$tree/nonexistent" >/dev/null 2>&1 && problem "a missing tree passed"

expect 0
exit $failed
