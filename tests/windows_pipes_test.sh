#!/bin/sh
# Through pipes the Windows program writes the same bytes as the Linux one
# under a UTF-8 locale, and ends with the same status: the fuzzers' seeds
# of sessions and of the decoder, and inputs for what differs
# between the systems (line ends, Ctrl+Z, UTF-8 and broken UTF-8, UTF-16). All of
# them run at once. Then a reader that goes away early, and pipes named as
# mintty's pseudo-terminal.
#   windows_pipes_test.sh LINUX_PROGRAM CALCULADORA_EXE CORPUS MINTTY_EXE WINE_COMMAND...
set -u
linux="$1" exe="$2" corpus="$3" mintty="$4"
shift 4  # the rest: the command that runs a Windows program
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# name, then the input as a printf format
while read -r name input; do
  [ -n "$name" ] && printf "$input" > "$out/$name.in"
done <<'TABLE'
lf_cr_and_cr_lf_are_each_one_enter  1\n2.5\r4\r\n\rx
ctrl_z_byte_ends_the_input_not_the_file  1\n2\0324\nx
no_line_end_translation_on_the_pages  0\r\n\n
accented_letters_typed  1\n\303\251\303\247\n2\n3\nx
beyond_latin_1_is_dropped  1\n\342\202\2542\n4\nx
c1_control_typed_shows_as_question_mark  1\n\302\205\n2\n2\nx
broken_and_overlong_utf8  1\n\303A\340\203\2511\n\370\200\200\200\2002\n\200\300\3763\nx
del_and_backspace  112\1773\b4\n2\nx
utf16le_after_its_mark_as_powershell_writes  \377\376\061\0\r\0\n\0\062\0\054\0\065\0\r\0\n\0\064\0\r\0\n\0\351\0x\0
TABLE
for f in "$corpus"/sessions/* "$corpus"/decoder/*; do cp "$f" "$out/$(basename "$(dirname "$f")")_$(basename "$f").in"; done

for input in "$out"/*.in; do
  name=${input%.in}
  (
    LC_ALL=C.UTF-8 "$linux" < "$input" > "$name.linux" 2>/dev/null
    echo $? > "$name.linux_status"
    "$@" "$exe" < "$input" > "$name.windows" 2> "$name.windows_error"
    echo $? > "$name.windows_status"
  ) &
done
wait

passed=0 failed=0
for input in "$out"/*.in; do
  name=${input%.in}
  if cmp -s "$name.linux" "$name.windows" && cmp -s "$name.linux_status" "$name.windows_status"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "$(basename "$name"): status $(cat "$name.linux_status") on Linux, $(cat "$name.windows_status") on Windows"
    cat "$name.windows_error"
    cmp "$name.linux" "$name.windows"
    diff "$name.linux" "$name.windows" | head -n 20
  fi
done
# A reader that goes away after the start of the pages: status 1, as on
# Linux, and no word of it on standard error.
for i in $(seq 2000); do printf '1\n2\n3\ns'; done > "$out/long.keys"
( LC_ALL=C.UTF-8 "$linux" < "$out/long.keys" 2> "$out/closed.linux_error"; echo $? > "$out/closed.linux" ) | head -c 100 > /dev/null
( "$@" "$exe" < "$out/long.keys" 2> "$out/closed.windows_error"; echo $? > "$out/closed.windows" ) | head -c 100 > /dev/null
if [ "$(cat "$out/closed.linux") $(cat "$out/closed.windows")" = "1 1" ] && [ ! -s "$out/closed.linux_error" ] &&
   [ ! -s "$out/closed.windows_error" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "closed reader: status $(cat "$out/closed.linux") on Linux, $(cat "$out/closed.windows") on Windows"
  cat "$out/closed.linux_error" "$out/closed.windows_error"
fi

# On mintty's pipes: the same pages and status, and one line on standard
# error that says how to have the console there. The keys end the program.
keys='1\n2,5\n4\ns91\n5\nxx'
printf "$keys" | LC_ALL=C.UTF-8 "$linux" > "$out/mintty.linux" 2> /dev/null
echo $? > "$out/mintty.linux_status"
printf "$keys" | "$@" "$mintty" "$exe" > "$out/mintty.windows" 2> "$out/mintty.error"
echo $? > "$out/mintty.windows_status"
hint="calculadora: este terminal não é um console do Windows e o programa segue como por um pipe; rode winpty ./calculadora.exe, ou use o Windows Terminal"
if cmp -s "$out/mintty.linux" "$out/mintty.windows" && cmp -s "$out/mintty.linux_status" "$out/mintty.windows_status" &&
   [ "$(cat "$out/mintty.error")" = "$hint" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "mintty: status $(cat "$out/mintty.linux_status") on Linux, $(cat "$out/mintty.windows_status") on Windows"
  cmp "$out/mintty.linux" "$out/mintty.windows"
  echo "standard error:"; cat "$out/mintty.error"
fi

echo "windows pipes: $passed passed, $failed failed"
[ "$failed" = 0 ]
