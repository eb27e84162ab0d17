#!/bin/sh
# What Windows shows of calculadora.exe, read back from the file: its icon
# at each size, its manifest with the Windows versions it is made for, and
# the version resource that Properties > Details lists.
#   windows_resources_test.sh CALCULADORA_EXE VERSION
set -eu
exe="$1" version="$2"
resources=$(wrestool -l "$exe")
for kind in type=icon type=group_icon type=version "--type=24 --name=1"; do
  echo "$resources" | grep -qF -- "$kind" || { echo "no $kind resource in $exe:"; echo "$resources"; exit 1; }
done
# the icon at every size Windows asks for: 16 and 24 for lists and the
# taskbar, 32 and 48 for the desktop, 256 for large views
icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
wrestool -x --type=group_icon -o "$icons" "$exe"
sizes=$(icotool -l "$icons"/* | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || { echo "the icon's sizes are $sizes"; exit 1; }
manifest=$(wrestool -x --raw --type=24 "$exe")
# Windows 10 and 11, and 7
for os in 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a 35138b9a-5d96-4fbd-8e2d-a2440225f93a; do
  echo "$manifest" | grep -q "supportedOS Id=\"{$os}\"" || { echo "the manifest names no $os:"; echo "$manifest"; exit 1; }
done
# The version's strings in UTF-16, each name on a line and its value on the next.
strings=$(wrestool -x --raw --type=version "$exe" | strings -el -n 2)
echo "$strings" | grep -qx 041604B0 || { echo "no table of strings in Portuguese (Brazil)"; exit 1; }
value() { echo "$strings" | sed -n "/^$1\$/{n;p;q}"; }
while IFS='|' read -r name want; do
  got=$(value "$name")
  echo "$name: $got"
  [ "$got" = "$want" ] || { echo "  wanted: $want"; exit 1; }
done <<TABLE
ProductName|calculadora
FileDescription|Calculadora de console com menus
FileVersion|$version
ProductVersion|$version
LegalCopyright|Copyright (c) 2026 the calculadora authors. MIT License.
OriginalFilename|calculadora.exe
TABLE
