#!/bin/sh
# ./build.sh dist [--dirty]: the release of version V (project() in
# CMakeLists.txt) in dist/:
#   calculadora_V_amd64.deb         the Debian package, as dpkg-buildpackage builds it
#                                   (V+dirty for V-dirty; another machine's own name for amd64)
#   calculadora-V-windows-x64.zip   calculadora.exe, LEIA-ME.txt, LICENSE.txt, LICENCAS.txt, CHANGELOG.txt
#   calculadora-V.html              the page
#   calculadora-V.tar.gz            the source, from git archive
#   SHA256SUMS                      over the four
# All of them are built from the source tarball unpacked, dated by the
# commit, and checked (release/check.sh); then they are built again in a
# temporary folder, and the two are compared byte for byte. A release is
# built from a commit: with changes not committed it stops, unless --dirty,
# which builds them as version V-dirty.
set -eu
cd "$(dirname "$0")/.."

sh release/tree.sh "$@"
dirty=""
[ "${1:-}" = --dirty ] && dirty=-dirty
version=$(sed -n 's/^project(calculadora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "dist: no version in CMakeLists.txt's project()" >&2; exit 1; }
version=$version$dirty
# in Debian's terms a hyphen starts a revision: V-dirty is V+dirty there
deb_version=$(echo "$version" | sed 's/-dirty$/+dirty/')
name=calculadora-$version
deb=calculadora_${deb_version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
files="$deb $name-windows-x64.zip $name.html $name.tar.gz"

# Every date in the files is the commit's, in UTC; sorting and text as in C.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
TZ=UTC LC_ALL=C.UTF-8
export SOURCE_DATE_EPOCH TZ LC_ALL

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  # with --dirty (release/tree.sh refused it without): a commit of the work
  # tree, which stays as it is, dated as HEAD: the same changes give the
  # same tarball
  commit=$(GIT_AUTHOR_DATE="@$SOURCE_DATE_EPOCH" GIT_COMMITTER_DATE="@$SOURCE_DATE_EPOCH" git stash create)
fi

# Builds the release's files into $2 (emptied first) in the folder $1, also
# emptied, and says where a step failed with its log.
build_release() {
  work=$1 out=$2
  rm -rf "$work" "$out"
  mkdir -p "$work" "$out"
  # the modes and line ends as committed, whatever git is set to do
  git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar --prefix="$name/" "$commit" |
    gzip -9n >"$out/$name.tar.gz"
  tar -xzf "$out/$name.tar.gz" -C "$work"
  src=$work/$name

  if [ -n "$dirty" ]; then
    # the package's version is the changelog's
    {
      printf 'calculadora (%s) UNRELEASED; urgency=medium\n\n' "$deb_version"
      printf '  * Built from a work tree with changes not committed.\n\n'
      printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$src/debian/changelog" -SMaintainer)" \
        "$(date -R -d "@$SOURCE_DATE_EPOCH")"
      cat "$src/debian/changelog"
    } >"$work/changelog"
    mv "$work/changelog" "$src/debian/changelog"
  fi
  step "the Debian package" "$work/deb.log" sh -c 'cd "$1" && dpkg-buildpackage -us -uc -b' sh "$src"
  cp "$work/$deb" "$out/"

  step "the Windows program" "$work/windows.log" sh -c \
    'cd "$1" && cmake --preset windows -DCALCULADORA_VERSION="$2" && cmake --build --preset windows --target calculadora' \
    sh "$src" "$version"
  zip=$src/build-windows/zip
  cp "$src/build-windows/calculadora.exe" "$zip/"
  chmod 644 "$zip"/*
  touch -d "@$SOURCE_DATE_EPOCH" "$zip"/*
  # -X: no owner nor times beyond the one DOS time, the commit's
  (cd "$zip" && zip -X -D -q -9 "$out/$name-windows-x64.zip" calculadora.exe LEIA-ME.txt LICENSE.txt LICENCAS.txt CHANGELOG.txt)

  step "the page" "$work/web.log" sh -c \
    'cd "$1" && cmake --preset web -DCALCULADORA_VERSION="$2" && cmake --build --preset web' sh "$src" "$version"
  cp "$src/build-web/calculadora.html" "$out/$name.html"

  # shellcheck disable=SC2086
  (cd "$out" && sha256sum $files >SHA256SUMS)
}

# Runs $3... with its output in the log $2; if it fails, shows the log.
step() {
  what=$1 log=$2
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "dist: building $what failed; the whole log: $log" >&2
    exit 1
  fi
}

echo "calculadora $version from commit $(git rev-parse --short HEAD)${dirty:+ with the changes not committed}," \
  "dated $(date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')"
build_release "$PWD/build-dist" "$PWD/dist"
echo "Built in build-dist/$name/, checking dist/:"

sh release/check.sh deb "dist/$deb" "$version"
sh release/check.sh installed "dist/$deb" "$version" "dist/$name.tar.gz"
sh release/check.sh zip "dist/$name-windows-x64.zip" "$version"
sh release/check.sh page "dist/$name.html" "$version"
sh release/check.sh source "dist/$name.tar.gz" "$version"

again=$(mktemp -d /tmp/calculadora-dist-XXXXXX)
trap 'rm -rf "$again"' EXIT
echo "Building it all again in $again/ to compare:"
build_release "$again/build" "$again/dist"
for file in $files SHA256SUMS; do
  if ! cmp "dist/$file" "$again/dist/$file"; then
    echo "dist: $file is not the same when built in another folder (diffoscope shows where)" >&2
    exit 1
  fi
done
echo "Reproducible: built in build-dist/ and in $again/, the same bytes in" $files SHA256SUMS
echo
ls -l dist
cat dist/SHA256SUMS
