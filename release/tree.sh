#!/bin/sh
# Whether a release can be built from this tree: a commit of its git
# repository, with no change left uncommitted unless --dirty. It stops with
# the reason, and ./build.sh dist runs it before it installs or downloads
# anything, so that no one installs the release's tools only to be told no.
#   tree.sh [--dirty]
set -eu
cd "$(dirname "$0")/.."
case "${1:-}" in
  "" | --dirty) ;;
  *) echo "usage: ./build.sh dist [--dirty]" >&2; exit 2 ;;
esac
refuse() {
  echo "dist: $*" >&2
  exit 1
}
# Without git only a tree with no repository can be judged: anything else
# is judged once git is in.
if ! command -v git >/dev/null 2>&1; then
  [ -e .git ] || refuse "a release is built from a commit of the git repository, and this is none"
  exit 0
fi
git rev-parse --verify -q HEAD >/dev/null 2>&1 ||
  refuse "a release is built from a commit of the git repository, and this is none"
[ "$(git rev-parse --show-toplevel)" = "$(pwd -P)" ] ||
  refuse "a release is built from a commit of calculadora's own repository, and this is inside another"
if [ -z "${1:-}" ]; then
  changes=$(git status --porcelain --untracked-files=no)
  if [ -n "$changes" ]; then
    echo "dist: the work tree has changes not committed, and a release is built from a commit:" >&2
    echo "$changes" >&2
    echo "Commit them first, or build them as they are, as version V-dirty, with ./build.sh dist --dirty." >&2
    exit 1
  fi
fi
