#!/bin/sh
# The manual page formats without a warning.
page="$1"
if command -v groff >/dev/null 2>&1; then
  warnings=$(groff -k -z -ww -man "$page" 2>&1)
elif command -v man >/dev/null 2>&1; then
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
else
  echo "neither groff nor man is installed: the page is not checked"
  exit 77
fi
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
