#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# check-package-install.sh DEB
# Meant for a brand-new Debian 12 that has never built anything, for example (IN holding a clone
# of the project and the .deb):
#   sudo ./scripts/clean-debian.sh --variant minbase IN out ./scripts/check-package-install.sh veltrana_1.01-1_amd64.deb
# installs the package with apt, which must bring everything the programs need, then writes the
# start-up file with veltrana-cli, converts a metafile through the installed helper (refused until
# the recommended fonts are installed) and starts veltrana on a private X server from the menu
# entry's launcher and from a terminal (xvfb is installed for that, after the checks of what the
# package brought); then, with what a desktop has for opening files (xdg-utils, gio, the MIME and
# desktop databases), opens a sample file as the desktop does and looks at the window.
set -euo pipefail
deb=$(realpath "${1:?usage: check-package-install.sh DEB}")
root=$(cd "$(dirname "$0")/.." && pwd)
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo

$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
for tool in c++ cmake; do
  if command -v "$tool" >/dev/null; then echo "FAIL: $tool is installed: not a machine without build tools" >&2; exit 1; fi
done
dpkg -s veltrana | grep -E '^(Version|Depends):'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && veltrana-cli sample --curve 0 -o FN1001.rlt)
[ -s "$work/FN1001.rlt" ] || { echo "FAIL: veltrana-cli wrote no FN1001.rlt" >&2; exit 1; }
echo "veltrana-cli sample wrote FN1001.rlt ($(stat -c %s "$work/FN1001.rlt") bytes)"
# A Windows metafile (a red rectangle) goes through the installed helper, libwmf and its fonts.
# The fonts are only recommended: without them the picture is refused with what is missing, and
# with them it is converted.
echo 183GmgAAAAAAAGQAMgBgAAAAAAAnVwEACQAAAygAAAABAAcAAAAAAAUAAAALAgAAAAAFAAAADAIyAGQABwAAAPwCAAD/AAAAAAAEAAAALQEAAAcAAAAbBCgAWgAKAAoAAwAAAAAA |
  base64 -d >"$work/rect.wmf"
if dpkg-query -W -f='${Status}' fonts-urw-base35 2>/dev/null | grep -q "install ok installed"; then
  echo "FAIL: fonts-urw-base35 came with the package although it is only recommended" >&2; exit 1
fi
refused=0
veltrana-cli picture "$work/rect.wmf" -o "$work/refused.bmp" 2>"$work/refused.txt" || refused=$?
if [ "$refused" -ne 1 ] || ! grep -q "Metafile fonts are not installed (fonts-urw-base35)" "$work/refused.txt"; then
  echo "FAIL: a metafile without its fonts gave exit status $refused and: $(cat "$work/refused.txt")" >&2; exit 1
fi
echo "without the recommended fonts a metafile is refused: $(cat "$work/refused.txt")"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends fonts-urw-base35 >/dev/null
veltrana-cli picture "$work/rect.wmf" -o "$work/rect.bmp"
[ -s "$work/rect.bmp" ] || { echo "FAIL: veltrana-cli picture wrote no bitmap of a metafile" >&2; exit 1; }
echo "veltrana-cli picture converted a metafile ($(stat -c %s "$work/rect.bmp") bytes of bitmap)"
man -w veltrana veltrana-cli 2>/dev/null || ls /usr/share/man/man1/veltrana*.1.gz
grep '^Exec=' /usr/share/applications/*.desktop

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xvfb >/dev/null
"$root/tests/packaging/desktop_start_test.sh" /usr/libexec/veltrana/veltrana-desktop /usr/bin/veltrana

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
  xdg-utils libfile-mimeinfo-perl libglib2.0-bin shared-mime-info desktop-file-utils x11-apps x11-utils >/dev/null
"$root/tests/packaging/desktop_open_test.sh"
