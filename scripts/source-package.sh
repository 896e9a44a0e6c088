#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# source-package.sh DIR
# Makes the Debian source package of the committed HEAD in DIR with dpkg-source: the upstream
# tarball veltrana_<upstream>.orig.tar.xz is the commit without debian/, the Debian part is
# debian/ of the commit. Prints the name of the .dsc. Uncommitted changes are not part of it.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: source-package.sh DIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mkdir -p "$1" && cd "$1" && pwd)
cd "$root"
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
# The tarball's times are the commit's, so that the same commit gives the same tarball.
git archive --format=tar --prefix="veltrana-$upstream/" HEAD -- . ':(exclude)debian' |
  xz -6 >"$tree/veltrana_$upstream.orig.tar.xz"
git archive --format=tar --prefix="veltrana-$upstream/" HEAD | tar -x -C "$tree"
(cd "$tree" && dpkg-source --build "veltrana-$upstream" >/dev/null)
mv "$tree"/veltrana_"$upstream".orig.tar.xz "$tree"/veltrana_"$version".dsc "$tree"/veltrana_"$version".debian.tar.* "$dir/"
echo "veltrana_$version.dsc"
