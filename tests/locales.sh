#!/bin/sh
# Makes the locales that the tests and the fuzzers take beside C and
# C.UTF-8, into the folder given (for LOCPATH), unless made there before:
# Latin-1, and GB18030, whose characters of two and four bytes take ASCII
# bytes after their first.
set -eu
dir=$1
mkdir -p "$dir"
for locale in pt_BR:ISO-8859-1 zh_CN:GB18030; do
  name=${locale%%:*}.${locale#*:}
  [ -f "$dir/$name/LC_CTYPE" ] && continue
  rm -rf "$dir/$name.new"
  localedef -i "${locale%%:*}" -f "${locale#*:}" "$dir/$name.new"
  rm -rf "$dir/$name"
  mv "$dir/$name.new" "$dir/$name"
done
