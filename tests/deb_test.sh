#!/bin/sh
# The Debian package, built from a copy of the source as dpkg-buildpackage
# builds it, and checked as a release's package is.
#   deb_test.sh SOURCE_DIR VERSION
set -eu
for tool in dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || { echo "no $tool: the package is not built"; exit 77; }
done
source_dir="$1" version="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/calculadora"
# the source as committed or not, without what builds leave in it
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist --exclude=node_modules -cf - . |
  tar -C "$work/calculadora" -xf -
(cd "$work/calculadora" && dpkg-buildpackage -us -uc -b >"$work/log" 2>&1) || { cat "$work/log"; exit 1; }
sh "$source_dir/release/check.sh" deb "$work/calculadora_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb" "$version"
