#!/bin/sh
# The package on a fresh system, as a user installs, uses and removes it:
# run as root inside a minimal Debian that release/check.sh makes and
# throws away, with the package and its source's debian/ in the folder
# this script is in. apt installs it pulling in nothing, its autopkgtest
# passes (debian/tests, by autopkgtest's runner for the system it is on),
# and apt removes it leaving none of its files.
#   installed.sh DEB
set -eu
cd "$(dirname "$0")"
deb="$1"
say() { echo "installed: $*"; }
die() {
  echo "installed: $*" >&2
  exit 1
}

dpkg-query -W -f '${Package}\n' | sort >before
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "./$deb" >apt.log 2>&1 ||
  die "apt could not install it: $(cat apt.log)"
dpkg-query -W -f '${Package}\n' | sort >after
new=$(comm -13 before after | tr '\n' ' ')
[ "$new" = "calculadora " ] || die "installing it installed $new"
say "apt installs it on a minimal Debian, pulling in nothing"

autopkgtest --no-built-binaries source/ -- null >autopkgtest.log 2>&1 ||
  die "its autopkgtest failed: $(cat autopkgtest.log)"
say "its autopkgtest passes:" $(sed -n '/summary$/,$ s/^\([a-z]*\) *PASS.*/\1/p' autopkgtest.log)

dpkg-query -L calculadora >files
apt-get remove -y calculadora >apt.log 2>&1 || die "apt could not remove it: $(cat apt.log)"
[ "$(dpkg-query -W -f '${db:Status-Status}' calculadora 2>/dev/null)" != installed ] || die "it is still installed"
left=""
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || left="$left $path"
done <files
[ -z "$left" ] || die "removed, it leaves:$left"
say "apt removes it, and none of its files is left"
