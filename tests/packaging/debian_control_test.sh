#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# debian_control_test.sh PACKAGES-LIST DEBIAN-CONTROL
# The source package names what scripts/packages.list names: its Depends beside the substitutions
# are the "run" packages, its Recommends the "recommends" ones, and its Build-Depends every package
# of the list (but build-essential, which Debian implies, and the tools of the builds the package
# does not make), those that only run the tests marked <!nocheck>.
set -u
list=$1
control=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

listed() { awk -v role="$1" '$1 !~ /^#/ && $2 == role { print $1 }' "$list" | sort; }
# field NAME: the entries of a control field, one a line, without versions.
field() {
  awk -v name="$1" '
    /^[A-Za-z-]+:/ { on = (index($0, name ":") == 1); sub(/^[A-Za-z-]+:/, "") }
    /^[^ ]/ && !/^[A-Za-z-]+:/ { on = 0 }
    on { print }' "$control" | tr ',' '\n' | sed 's/([^)]*)//; s/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v '^$'
}

# Tools of the fuzzing, sanitizer and benchmark builds, which the package does not make.
not_packaged="build-essential clang libclang-rt-14-dev libbenchmark-dev libmuparser-dev llvm"
skip() { grep -vxF -f <(tr ' ' '\n' <<<"$not_packaged"); }
build_field=$(field Build-Depends | grep -v '^debhelper-compat')
want_names=$( { listed build; listed test; listed run; listed recommends; } | skip | sort)
got_names=$(sed 's/ <!nocheck>$//' <<<"$build_field" | sort)
[ "$want_names" = "$got_names" ] ||
  fail "Build-Depends differ from packages.list (< list, > control):
$(diff <(echo "$want_names") <(echo "$got_names") | grep '^[<>]')"
for name in $( { listed test; listed run; listed recommends; } | skip); do
  grep -qxF "$name <!nocheck>" <<<"$build_field" || fail "Build-Depends: $name only runs the tests, so is marked <!nocheck>"
done

got_depends=$(field Depends | grep -v '^\${' | sort)
[ "$(listed run)" = "$got_depends" ] || fail "Depends are '$(echo $got_depends)', the run packages '$(echo $(listed run))'"
got_recommends=$(field Recommends | sort)
[ "$(listed recommends)" = "$got_recommends" ] ||
  fail "Recommends are '$(echo $got_recommends)', the recommends packages '$(echo $(listed recommends))'"
[ -n "$(listed run)" ] && [ -n "$build_field" ] || fail "nothing read from $list or $control"

if [ $failures -gt 0 ]; then exit 1; fi
echo "debian/control names the packages of packages.list"
