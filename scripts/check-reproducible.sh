#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# check-reproducible.sh [--cpack | --inside]
# Shows that the Debian package of the committed HEAD is reproducible: reprotest builds the source
# package (scripts/source-package.sh) twice with dpkg-buildpackage in a brand-new Debian 12 that
# mmdebstrap makes for it (scripts/clean-debian.sh), the second build varying everything reprotest
# can vary there: the build path, the time (faketime, 400 days ahead), the locale (de_DE.UTF-8,
# decimal comma), the user and group, the umask, the time zone, the environment, the home folder,
# PATH, the kernel's name, the number of CPUs, the host and domain name and the order in which
# directories list their files. It fails unless the two sets of .debs are the same bytes; on a
# difference diffoscope's report is left in dist/reproducible/. The tests are not run in these
# builds (nocheck): they do not change the package, and scripts/check-source-package.sh runs them.
# Needs root.
#
# --cpack builds the CPack package of scripts/package.sh twice instead, the second time from a
# clone of the commit in another folder, under another time zone, locale and umask, and compares
# the two .debs. --inside is the part that runs in the new system.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

case ${1:-} in
--cpack)
  cd "$root"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  echo "== package build 1, in $root"
  rm -rf build-package
  ./scripts/package.sh >"$work/package-1.log" 2>&1 || { cat "$work/package-1.log" >&2; exit 1; }
  deb=$(ls dist/veltrana_*.deb)
  cp "$deb" "$work/1.deb"
  echo "== package build 2, in a clone elsewhere, TZ=GMT-14, LC_ALL=de_DE.UTF-8, umask 0002"
  git clone -q "$root" "$work/elsewhere"
  (cd "$work/elsewhere" && umask 0002 && TZ=GMT-14 LC_ALL=de_DE.UTF-8 ./scripts/package.sh) >"$work/package-2.log" 2>&1 ||
    { cat "$work/package-2.log" >&2; exit 1; }
  cp "$work"/elsewhere/dist/veltrana_*.deb "$work/2.deb"
  sha256sum "$work/1.deb" "$work/2.deb" | sed "s|$work/||"
  if cmp -s "$work/1.deb" "$work/2.deb"; then
    echo "the two builds are the same bytes: $(basename "$deb")"
    exit 0
  fi
  echo "FAIL: the two builds differ" >&2
  for run in 1 2; do
    mkdir -p "$work/x$run/control" "$work/x$run/data"
    dpkg-deb -e "$work/$run.deb" "$work/x$run/control"
    dpkg-deb -x "$work/$run.deb" "$work/x$run/data"
    dpkg-deb --fsys-tarfile "$work/$run.deb" | tar -tv --full-time >"$work/x$run/listing"
  done
  diff -r "$work/x1" "$work/x2" >&2 || true
  exit 1
  ;;
--inside) ;;
*)
  cd "$root"
  "$root/scripts/setup.sh" package
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/in"
  "$root/scripts/source-package.sh" "$work/in" >/dev/null
  cp "$root/scripts/check-reproducible.sh" "$work/in/"
  out=$root/dist/reproducible
  rm -rf "$out"
  "$root/scripts/clean-debian.sh" "$work/in" "$out" bash ./check-reproducible.sh --inside
  exit
  ;;
esac

# In the new system, in the folder of the source package.
dsc=$(ls veltrana_*.dsc)
export DEBIAN_FRONTEND=noninteractive
echo "== the Build-Depends, reprotest and what it varies with"
apt-get update -qq
apt-get install -y -qq --no-install-recommends reprotest faketime disorderfs diffoscope-minimal fakeroot sudo \
  locales util-linux >/dev/null
apt-get build-dep -y -qq --no-install-recommends "./$dsc" >/dev/null
# The second build's locale and user; the file order is varied through FUSE.
localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
id builder >/dev/null 2>&1 || useradd --create-home --user-group builder
[ -c /dev/fuse ] || mknod -m 666 /dev/fuse c 10 229
[ -e /etc/mtab ] || ln -s ../proc/self/mounts /etc/mtab
# reprotest runs its commands through "sudo -h localhost", which this sudo refuses unless the
# machine's name is localhost: the builds run in a host name space of their own that is so named.
[ -e /etc/hosts ] || echo '127.0.0.1 localhost' >/etc/hosts

echo "== reprotest $(dpkg-query -W -f '${Version}' reprotest): $dsc"
jobs=${JOBS:-4}
export DEB_BUILD_OPTIONS="nocheck parallel=$jobs"
set +e
# reprotest.log keeps each build's whole command: the user, clock, CPUs and folders it ran with.
unshare --uts sh -c 'hostname localhost && exec "$@"' reprotest \
  reprotest --verbosity 2 --min-cpus "$jobs" --store-dir /work/out/reprotest \
  --variations=+all --vary=user_group.available+=builder:builder --vary=domain_host.use_sudo=1 \
  --vary=locales.locale+=de_DE.UTF-8 --vary=time.faketimes+=+400days+7hours+13minutes \
  "$dsc" -- null 2>&1 | tee /work/out/reprotest.log | grep -E '^(INFO:reprotest|WARNING|ERROR|Reproduc|=======)' 
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "FAIL: reprotest exited with $status; diffoscope's report is in reprotest/ beside reprotest.log" >&2
  exit 1
fi
echo "reproducible: both builds of $dsc gave the same .debs"
