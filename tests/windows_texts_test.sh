#!/bin/sh
# The texts beside calculadora.exe in the zip, as a Windows user opens them:
# UTF-8 with the byte order mark that every Notepad takes as UTF-8, CR LF
# line ends, LEIA-ME.txt naming the version, the changes in Portuguese, and
# LICENCAS.txt with the notices of each library linked into the program.
#   windows_texts_test.sh FOLDER VERSION
set -eu
folder="$1" version="$2"
failed=0
fail() {
  echo "$*"
  failed=1
}
bom=$(printf '\357\273\277')
for text in LEIA-ME.txt LICENSE.txt LICENCAS.txt CHANGELOG.txt; do
  file=$folder/$text
  [ -f "$file" ] || { fail "no $text in $folder"; continue; }
  head -c 3 "$file" | grep -q "^$bom" || fail "$text does not begin with UTF-8's byte order mark"
  [ "$(grep -c "$(printf '\r')\$" "$file")" = "$(wc -l <"$file")" ] || fail "$text has lines without CR LF"
done
head -n 1 "$folder/LEIA-ME.txt" | grep -q "^${bom}calculadora $version para Windows" ||
  fail "LEIA-ME.txt does not begin with calculadora $version para Windows"
grep -q 'LICENCAS.txt' "$folder/LEIA-ME.txt" || fail "LEIA-ME.txt does not name LICENCAS.txt"
grep -q "^## ${version%-dirty} " "$folder/CHANGELOG.txt" && grep -q 'Mudanças' "$folder/CHANGELOG.txt" ||
  fail "CHANGELOG.txt has no Portuguese entry for ${version%-dirty}"
# each part of others' code in the program, by the copyright its licence asks to keep
while IFS='|' read -r what notice; do
  grep -qF "$notice" "$folder/LICENCAS.txt" || fail "LICENCAS.txt lacks the notice of $what: $notice"
done <<'NOTICES'
the mingw-w64 runtime|Copyright (c) 2009-2016 the mingw-w64 project
its gdtoa|Copyright (c) 1998, 2000 Lucent Technologies
winpthreads|Copyright (c) 2011-2016 mingw-w64 project
winpthreads' barriers|Copyright (c) 2010 Lockless Inc.
GCC's runtime exception|GCC Runtime Library Exception
NOTICES
exit "$failed"
