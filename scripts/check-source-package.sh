#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# check-source-package.sh [--here]
# Builds the Debian source package of the committed HEAD with dpkg-buildpackage -us -uc (the test
# suite included) in a brand-new Debian 12 that gets only what dpkg-buildpackage needs and the
# Build-Depends, then runs lintian on the result: any error or warning but the initial upload's
# fails. Needs root; FRESH_DEBIAN names the tool that makes the new system. With --here the same
# steps run on the current machine (meant for that new system: it installs packages).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != "--here" ]; then
  fresh=${FRESH_DEBIAN:-/work/shared/tools/fresh-debian}
  exec "$fresh" "$root" -- ./scripts/check-source-package.sh --here
fi
cd "$root"
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo

echo "== what dpkg-buildpackage needs, and the Build-Depends"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev build-essential lintian xz-utils >/dev/null
DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null

# The upstream tarball is the commit without debian/; the build tree is the whole commit.
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive --format=tar --prefix="veltrana-$upstream/" HEAD -- . ':(exclude)debian' | xz -6 >"$work/veltrana_$upstream.orig.tar.xz"
git archive --format=tar --prefix="veltrana-$upstream/" HEAD | tar -x -C "$work"

echo "== dpkg-buildpackage -us -uc"
(cd "$work/veltrana-$upstream" && DEB_BUILD_OPTIONS="parallel=${JOBS:-4}" dpkg-buildpackage -us -uc)

echo "== what the package holds"
deb=$(ls "$work"/veltrana_"$version"_*.deb)
dpkg-deb --contents "$deb" | awk '{ print "  " $NF }'
for program in ./usr/bin/veltrana ./usr/bin/veltrana-cli ./usr/libexec/veltrana/veltrana-metafile; do
  dpkg-deb --contents "$deb" | awk '{ print $NF }' | grep -qx "$program" || { echo "FAIL: $deb lacks $program" >&2; exit 1; }
done

echo "== lintian"
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs --display-info \
  "$work"/veltrana_"$version"_*.changes
lintian --tags initial-upload-closes-no-bugs "$work"/veltrana_"$version"_*.changes || true
echo "source package built and checked: $(basename "$deb")"
