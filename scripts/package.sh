#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package dist/veltrana_<version>-1_amd64.deb from the install rules (everything
# they install goes in, the programs stripped; Depends from dpkg-shlibdeps and the "run" lines of
# scripts/packages.list, Recommends from its "recommends" lines), with Debian's hardening flags, and
# checks it: lintian errors and warnings (but the initial upload's), the metainfo file and the desktop entry fail the script.
# Every build of one commit gives the same bytes (scripts/check-reproducible.sh shows it): each
# time in the package is the last commit's, or SOURCE_DATE_EPOCH's when that is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The folders the install rules make take the builder's umask: the package's are 0755 whatever it is.
umask 0022
"$root/scripts/setup.sh" package

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l debian/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH

# Debian's compiler and linker flags (stack protector, fortified calls, relro and now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS

build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DVELTRANA_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p dist
deb=$(ls "$build"/*.deb)
mv -f "$deb" dist/
deb=dist/$(basename "$deb")

# What went in, then the checks.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{ print "  " $NF }'
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
# A first upload that closes no bug report is the one warning a package outside Debian always has.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs --tag-display-limit 0 --info "$deb"
echo "built $deb"
