#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# manual_lint_test.sh PAGE...
# Each manual page passes all of mandoc's checks but one: nothing is reported (a date mandoc cannot
# read is a warning) but text lines longer than 80 bytes, as the pages keep sentences whole.
set -u
failed=0
for page in "$@"; do
  report=$(mandoc -T lint -W all "$page" 2>&1 | grep -v 'STYLE: input text line longer than 80 bytes')
  if [[ -n $report ]]; then
    echo "FAIL: $page:"
    echo "$report"
    failed=1
  fi
done
((failed == 0)) && echo "the manual pages are lint clean"
exit $failed
