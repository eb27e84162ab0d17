#!/bin/sh
# Installs into a temporary prefix as README says, and runs the installed
# program through a pipe.
set -eu
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --strip --prefix "$prefix" >/dev/null
test -f "$prefix/share/man/man1/calculadora.1"
test -f "$prefix/share/man/pt_BR/man1/calculadora.1"
# stripped, as the package's program is: a RelWithDebInfo build's debugging
# symbols are most of its size
sections=$(readelf -S -W "$prefix/bin/calculadora" | grep -Eo '\.(debug_[a-z_]+|symtab)' | sort -u | tr '\n' ' ')
if [ -n "$sections" ]; then
  echo "the installed program keeps $sections"
  exit 1
fi
out=$(printf '0x' | LC_ALL=C.UTF-8 "$prefix/bin/calculadora")
case "$out" in
  *"Numero Inválido"*"S - nova consulta"*) ;;
  *) echo "unexpected output: $out"; exit 1 ;;
esac
