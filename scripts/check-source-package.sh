#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# check-source-package.sh [--inside]
# Makes the Debian source package of the committed HEAD (scripts/source-package.sh), builds it with
# dpkg-buildpackage -us -uc, the test suite included, in a brand-new Debian 12 that mmdebstrap
# makes for it (scripts/clean-debian.sh) and that gets only the Build-Depends and lintian, and runs
# lintian on the result there: any error or warning but the first upload's fails. The source and
# binary packages and the build log are left in dist/source-package/. Needs root. --inside is the
# part that runs in the new system.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  cd "$root"
  "$root/scripts/setup.sh" package
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/in"
  "$root/scripts/source-package.sh" "$work/in" >/dev/null
  cp "$root/scripts/check-source-package.sh" "$work/in/"
  out=$root/dist/source-package
  rm -rf "$out"
  "$root/scripts/clean-debian.sh" "$work/in" "$out" bash ./check-source-package.sh --inside
  exit
fi

# In the new system, in the folder of the source package.
dsc=$(ls veltrana_*.dsc)
version=${dsc#veltrana_}
version=${version%.dsc}
out=/work/out
export DEBIAN_FRONTEND=noninteractive
echo "== the Build-Depends and lintian"
apt-get update -qq
apt-get install -y -qq --no-install-recommends lintian >/dev/null
apt-get build-dep -y -qq --no-install-recommends "./$dsc" >/dev/null

echo "== dpkg-buildpackage -us -uc"
dpkg-source --extract "$dsc" /work/build >/dev/null
# The build writes beside its tree: the packages and the .changes come to /work.
(cd /work/build && DEB_BUILD_OPTIONS="parallel=${JOBS:-4}" dpkg-buildpackage -us -uc) 2>&1 | tee "$out/build.log" |
  grep -E '^(dpkg-|[0-9]+% tests passed|.*tests failed)' || true
status=${PIPESTATUS[0]}
cp /work/veltrana*_* "$out/" 2>/dev/null || true
[ "$status" -eq 0 ] || { tail -n 60 "$out/build.log" >&2; echo "FAIL: dpkg-buildpackage exited with $status" >&2; exit 1; }

echo "== what the package holds"
deb=$(ls /work/veltrana_"$version"_*.deb)
dpkg-deb --contents "$deb" | awk '{ print "  " $NF }'
for program in ./usr/bin/veltrana ./usr/bin/veltrana-cli ./usr/libexec/veltrana/veltrana-metafile; do
  dpkg-deb --contents "$deb" | awk '{ print $NF }' | grep -qx "$program" || { echo "FAIL: $deb lacks $program" >&2; exit 1; }
done

echo "== lintian $(dpkg-query -W -f '${Version}' lintian)"
changes=$(ls /work/veltrana_"$version"_*.changes)
# lintian reads the packages as a user of its own: it has no need of root.
id lintian >/dev/null 2>&1 || useradd --create-home lintian
runuser -u lintian -- lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs --display-info "$changes"
runuser -u lintian -- lintian --tags initial-upload-closes-no-bugs "$changes" || true
echo "source package built in a new Debian 12 and checked: $(basename "$deb")"
