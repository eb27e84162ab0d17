#!/bin/sh
# ./build.sh for a user who is not root, on a system without its packages:
# every command stops with status 1 and ends with the one line to run as
# root, which installs just the packages it says are missing. The commands
# that build the Debian package name all that dpkg-buildpackage and the
# package's check need: debian/control's Build-Depends, build-essential,
# which dpkg-buildpackage refuses to build without, dpkg-dev and lintian.
#   build_packages_test.sh SOURCE_DIR
set -eu
source_dir="$1"
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
# dpkg-query knows no package, and id says a user's number
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$stubs/id"
chmod +x "$stubs/dpkg-query" "$stubs/id"

build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/p' "$source_dir/debian/control" |
  sed -e 's/^Build-Depends://' -e '/^[A-Z]/d' | tr ',' '\n' |
  sed -e 's/([^)]*)//' -e 's/ //g' -e 's/^debhelper-compat$/debhelper/' | grep .)

failed=0
fail() { echo "./build.sh $command: $*"; failed=1; }
for command in run test fuzz bench web windows dist; do
  status=0
  PATH="$stubs:$PATH" sh "$source_dir/build.sh" $command >"$stubs/out" 2>"$stubs/err" </dev/null || status=$?
  [ "$status" = 1 ] || fail "status $status, not 1"
  [ ! -s "$stubs/out" ] || fail "wrote on standard output: $(cat "$stubs/out")"
  missing=$(sed -n 's/^Missing packages: //p' "$stubs/err")
  [ -n "$missing" ] || fail "no missing packages said: $(cat "$stubs/err")"
  line=$(tail -n 1 "$stubs/err")
  [ "$line" = "  apt-get update && apt-get install -y --no-install-recommends $missing" ] ||
    fail "its last line is not the one to run: $line"
  case $command in test | dist)
    for p in $build_depends build-essential dpkg-dev lintian; do
      case " $missing " in *" $p "*) ;; *) fail "does not install $p" ;; esac
    done ;;
  esac
done
exit $failed
