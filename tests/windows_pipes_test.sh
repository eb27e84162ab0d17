#!/bin/sh
# Through pipes the Windows program writes the same bytes as the Linux one
# under a UTF-8 locale, and ends with the same status: the fuzzers' seeds
# of sessions and of the decoder, and inputs for what differs
# between the systems (line ends, Ctrl+Z, UTF-8 and broken UTF-8). All of
# them run at once.
set -u
linux="$1" exe="$2" corpus="$3"
shift 3  # the rest: the command that runs a Windows program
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
TABLE
for f in "$corpus"/sessions/* "$corpus"/decoder/*; do cp "$f" "$out/$(basename "$(dirname "$f")")_$(basename "$f").in"; done

for input in "$out"/*.in; do
  name=${input%.in}
  (
    LC_ALL=C.UTF-8 "$linux" < "$input" > "$name.linux" 2>/dev/null
    echo $? > "$name.linux_status"
    "$@" "$exe" < "$input" > "$name.windows" 2>/dev/null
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
    cmp "$name.linux" "$name.windows"
    diff "$name.linux" "$name.windows" | head -n 20
  fi
done
echo "windows pipes: $passed passed, $failed failed"
[ "$failed" = 0 ]
