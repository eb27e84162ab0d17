#!/bin/sh
# Installs into a temporary prefix and runs the installed program through a pipe.
set -eu
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/share/man/man1/calculadora.1"
out=$(printf '0x' | LC_ALL=C.UTF-8 "$prefix/bin/calculadora")
case "$out" in
  *"Numero Inválido"*"S - nova consulta"*) ;;
  *) echo "unexpected output: $out"; exit 1 ;;
esac
