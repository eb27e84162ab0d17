#!/bin/sh
# The manual pages format without a warning. The English one formats to
# the same bytes for an ASCII terminal as for a UTF-8 one, since man-db
# keeps one formatted copy of a page in man1 for readers of every locale;
# the Portuguese one, in pt_BR/man1, is UTF-8, as man-db reads it there.
#   man_test.sh ENGLISH_PAGE PORTUGUESE_PAGE
english="$1" portuguese="$2"
command -v groff >/dev/null 2>&1 || { echo "no groff: the pages are not checked"; exit 77; }
failed=0
for page in "$english" "$portuguese"; do
  warnings=$(preconv "$page" | groff -k -z -ww -man 2>&1)
  [ -z "$warnings" ] || { echo "$page: $warnings"; failed=1; }
done
rendered() { preconv "$english" | groff -man -T"$1" -P-cbou 2>/dev/null; }
if [ "$(rendered utf8)" != "$(rendered ascii)" ]; then
  echo "$english shows otherwise in UTF-8 than in ASCII:"
  rendered utf8 | LC_ALL=C grep -n '[^ -~]' | head
  failed=1
fi
iconv -f UTF-8 -t UTF-8 "$portuguese" >/dev/null || { echo "$portuguese is not UTF-8"; failed=1; }
grep -q '^\.SH NOME' "$portuguese" || { echo "$portuguese is not the Portuguese page"; failed=1; }
exit $failed
