#!/bin/sh
# ./build.sh for a user who is not root, on a system without its packages:
# every command stops with status 1 and ends with the one line to run as
# root, which installs just the packages it says are missing. The commands
# that build the Debian package name all that dpkg-buildpackage and the
# package's check need: debian/control's Build-Depends, build-essential,
# which dpkg-buildpackage refuses to build without, dpkg-dev and lintian.
# And ./build.sh dist refuses a tree it cannot release before it installs
# or downloads anything, even as root.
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
# (dist with --dirty: the tree may hold changes being tested)
for command in run test fuzz bench web windows "dist --dirty"; do
  status=0
  # shellcheck disable=SC2086
  PATH="$stubs:$PATH" sh "$source_dir/build.sh" $command >"$stubs/out" 2>"$stubs/err" </dev/null || status=$?
  [ "$status" = 1 ] || fail "status $status, not 1"
  [ ! -s "$stubs/out" ] || fail "wrote on standard output: $(cat "$stubs/out")"
  missing=$(sed -n 's/^Missing packages: //p' "$stubs/err")
  [ -n "$missing" ] || fail "no missing packages said: $(cat "$stubs/err")"
  line=$(tail -n 1 "$stubs/err")
  [ "$line" = "  apt-get update && apt-get install -y --no-install-recommends $missing" ] ||
    fail "its last line is not the one to run: $line"
  case $command in test | dist*)
    for p in $build_depends build-essential dpkg-dev lintian; do
      case " $missing " in *" $p "*) ;; *) fail "does not install $p" ;; esac
    done ;;
  esac
done

# As root, where apt-get and npm would install: this source outside git (as
# a tarball unpacks it), and in a repository of its own with a change.
printf '#!/bin/sh\necho 0\n' >"$stubs/id"
for tool in apt-get npm; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/installed"\n' "$tool" "$stubs" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done
mkdir "$stubs/unpacked" "$stubs/clone"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist --exclude=node_modules -cf - . |
  tar -C "$stubs/unpacked" -xf -
cp -R "$stubs/unpacked/." "$stubs/clone"
(
  cd "$stubs/clone"
  export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.org GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.org
  git init -q && git add -A && git commit -qm source && echo "# changed" >>README.md
)
while IFS='|' read -r tree said; do
  command="dist in $tree"
  status=0
  PATH="$stubs:$PATH" sh "$stubs/$tree/build.sh" dist >"$stubs/out" 2>"$stubs/err" </dev/null || status=$?
  [ "$status" = 1 ] || fail "status $status, not 1"
  grep -qF "$said" "$stubs/err" || fail "does not say \"$said\": $(cat "$stubs/err")"
  [ ! -e "$stubs/installed" ] || fail "installed first: $(cat "$stubs/installed")"
  rm -f "$stubs/installed"
done <<TREES
clone|dist: the work tree has changes not committed
unpacked|dist: a release is built from a commit of the git repository, and this is none
TREES
exit $failed
