#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages of scripts/packages.list that are missing (roles build, test, run
# and recommends; "setup.sh package" adds the packaging tools) and generates the de_DE.UTF-8
# locale the decimal-comma tests switch to.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
roles=" build test run recommends ${*:-} "

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo

missing=()
while read -r name role _; do
  case $name in '' | '#'*) continue ;; esac
  case $roles in *" $role "*) ;; *) continue ;; esac
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" || missing+=("$name")
done <"$root/scripts/packages.list"

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the de_DE.UTF-8 locale"
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
