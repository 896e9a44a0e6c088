#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# clean-debian.sh [--variant VARIANT] IN OUT COMMAND [ARGS...]
# Runs COMMAND as root in /work/in of a brand-new Debian 12 that mmdebstrap makes for it (variant
# buildd, unless another is named: the essential packages, build-essential and apt, nothing
# else; minbase leaves out build-essential), /work/in being a copy of
# the folder IN; what COMMAND leaves in /work/out comes back to OUT, and the system is removed. The
# exit status is COMMAND's.
#
# The new system's packages come from the Debian archive apt uses on this machine (its bookworm,
# bookworm-updates and bookworm-security entries), fetched with this machine's Acquire settings; a
# file of sources (one-line or deb822) named by VELTRANA_APT_SOURCES replaces them. The Debian
# archive's keyring of this machine checks them. JOBS is passed on to COMMAND.
set -euo pipefail
variant=buildd
if [ "${1:-}" = "--variant" ]; then variant=${2:?}; shift 2; fi
[ $# -ge 3 ] || { echo "usage: clean-debian.sh [--variant VARIANT] IN OUT COMMAND [ARGS...]" >&2; exit 2; }
in=$(realpath "$1")
out=$2
shift 2
[ "$(id -u)" -eq 0 ] || { echo "clean-debian.sh: needs root (mmdebstrap makes the system by chroot)" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "clean-debian.sh: mmdebstrap is missing (scripts/setup.sh package)" >&2; exit 2; }

mirrors=()
if [ -n "${VELTRANA_APT_SOURCES:-}" ]; then
  mirrors=("$(realpath "$VELTRANA_APT_SOURCES")")
else
  # One line a repository and suite, its components together.
  while IFS= read -r line; do mirrors+=("$line"); done < <(
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
      awk '$2 ~ /^bookworm(-updates|-security)?$/ { key = $1 " " $2; if (!(key in seen)) order[n++] = key;
             if (index(" " seen[key] " ", " " $3 " ") == 0) seen[key] = seen[key] " " $3 }
           END { for (i = 0; i < n; i++) print "deb " order[i] seen[order[i]] }')
  [ ${#mirrors[@]} -gt 0 ] || {
    echo "clean-debian.sh: apt has no Debian 12 repository here (run apt-get update, or set VELTRANA_APT_SOURCES)" >&2
    exit 2
  }
fi
aptopts=()
while IFS= read -r option; do aptopts+=(--aptopt="$option"); done < <(
  apt-config dump --format '%f "%v";%n' Acquire 2>/dev/null |
    grep -E '^Acquire::(Check-Valid-Until|Check-Date|http::Proxy|https::Proxy|Retries) ' || true)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/work/out" "$out"
cp -a "$in" "$stage/work/in"
{ echo 'cd /work/in || exit 2'; printf 'exec'; printf ' %q' "$@"; echo; } >"$stage/work/run.sh"

echo "clean-debian: a new Debian 12 from: ${mirrors[*]}"
# The command's status is kept in the new system, so that what it left comes back also on a failure.
mmdebstrap --variant="$variant" --quiet "${aptopts[@]}" \
  --customize-hook="copy-in $stage/work /" \
  --customize-hook='cp /etc/resolv.conf "$1/etc/resolv.conf" 2>/dev/null || true' \
  --customize-hook='chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 '"JOBS=${JOBS:-4}"' /bin/bash /work/run.sh; echo $? >"$1/work/out/status"' \
  --customize-hook="sync-out /work/out $out" \
  bookworm /dev/null "${mirrors[@]}"
status=$(cat "$out/status")
rm -f "$out/status"
exit "$status"
