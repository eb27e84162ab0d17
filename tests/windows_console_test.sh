#!/bin/bash
# The Windows console under wine against the Linux terminal front end: both
# programs in tmux panes of their own, the same keys to each, and after every
# step the same screen, cursor and title; at the end the same last screen
# and status, and the console as the shell had it. All scenarios run at once.
#   windows_console_test.sh LINUX_PROGRAM CALCULADORA_EXE RESIZE_EXE GIVEN_BACK_EXE WINE_COMMAND...
set -u
# One UTF-8 locale for everything here, whatever the caller's: tmux, wine's
# console and the Linux program all take their character set from it.
export LC_ALL=C.UTF-8
linux=$(realpath "$1") exe=$(realpath "$2") resize=$(realpath "$3") given_back=$(realpath "$4")
shift 4
wine=("$@")
work=$(mktemp -d /tmp/calculadora-wine-XXXXXX)
trap 'for s in "$work"/*/*.sock; do [ -S "$s" ] && tmux -S "$s" kill-server 2>/dev/null; done; rm -rf "$work"' EXIT

# How the Windows program starts: "shell" shares the console as from cmd
# (start /wait passes the status on), "alone" has it to itself as after a
# double-click, "cmd" from cmd after it set the title and wrote a line,
# "resize" shares it with a process that changes the window's size when a
# step says "@COLUMNSxROWS" (both panes take that size), "given" shares it
# with a process that leaves it as a shell may, with modes, colours and
# rows of output of its own, and compares them after the program's end
# with before (tests/windows_given_back.cpp), "file" with its
# output to a file, where the pages are compared, not the screens. With
# "piped" the steps are the input, as a printf format, through a pipe with
# the pages at the console; with "full" the same, with the pages going to a
# full disk and the error to the console; with "waiting" the same, the pipe
# kept open, by a writer that Ctrl+C does not end, for longer than the test
# waits, and Ctrl+C once the first page shows, while the program waits on
# the pipe; for these the terminals are compared once the programs have
# ended. Folder "long" is one of 300
# characters with non-ASCII letters, for the title. Steps are tmux keys, "/"
# between steps; the last step ends the program.
#name                           start   folder size  status steps
scenarios=$(cat <<'TABLE'
main_menu_refused_key_repeated  shell   build  80x25 0      0 / s / x / x
multiplication_accent_refused   shell   build  80x25 0      1 / é€2.5 Enter / BSpace 3 Enter / 4 Enter / x
sine_then_ctrl_c                shell   build  80x25 255    7 / 1 / 1 Enter / C-c
decimal_to_binary               shell   build  80x25 0      8 / 1 / 10 Enter / x / x
factorial                       shell   build  80x25 0      9 / 1 / 5 Enter / x / x
esc_nests_and_unwinds           shell   build  80x25 0      9 / Escape / 0 / x / x / x
ctrl_c_in_a_small_window        shell   build  30x10 255    0 / s / 1 / C-c
window_made_smaller_waiting     resize  build  80x25 0      @60x10 / 0 / @40x25 / x
window_made_lower_waiting       resize  build  80x25 0      @80x10 / 0 / @80x25 / x
console_given_back_at_the_end   given   build  80x25 0      0 / x
console_given_back_after_ctrl_c given   build  80x25 255    1 / C-c
scroll_back_then_ctrl_c_kept    alone   build  80x25 255    1 Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter 7 / Up / PPage / Down / F1 2 / C-c
double_click_end_kept           alone   long   80x25 0      0 / x
after_the_shells_output         cmd     build  80x25 0      0 / x
typed_into_the_console_to_file  file    build  80x25 0      1 Enter / é2.5 Enter / 34 BSpace Enter / 4 Enter / x Enter
ctrl_c_typing_to_a_file         file    build  80x25 255    1 Enter / 2 / C-c
pages_of_a_pipe_at_the_console  piped   build  80x25 255    1\n2,5\n4\ns91\n5\nxs
error_of_a_full_disk_at_console full    build  80x25 1      1\n2,5\n4\nx
ctrl_c_waiting_on_a_pipe        waiting build  80x25 255    1\n2,5\n4\ns
TABLE
)

# What the window kept after a double-click says on its last row.
ended_note="O programa terminou. Feche a janela para sair."

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# One pane's screen: its rows, then the cursor's place and whether it
# shows, unless the scenario leaves the cursor unseen.
screen() { rows "$1"; [ -n "$cursor_unseen" ] || cursor "$1"; }
rows() { tmux -S "$1" capture-pane -p -t s; }
cursor() { query "$1" '#{cursor_flag} #{cursor_x},#{cursor_y}' | sed 's/^1 /cursor /; s/^0 .*/cursor hidden/'; }
# The whole terminal, the rows scrolled out of view with it.
whole_terminal() { tmux -S "$1" capture-pane -p -S - -t s; }
# The pane's rows as the lines written on them: one that fills all $2
# columns goes on on the next row, as a console wraps a long line.
lines() {
  local row line=""
  while IFS= read -r row; do
    line+=$row
    [ "${#row}" -lt "$2" ] || continue
    printf '%s\n' "$line"
    line=""
  done < <(rows "$1")
  [ -z "$line" ] || printf '%s\n' "$line"
}
# After the end, where the cursor is: whether it shows is left to the terminal.
last_screen() { rows "$1"; [ -n "$cursor_unseen" ] || query "$1" 'cursor #{cursor_x},#{cursor_y}'; }
query() { tmux -S "$1" display -p -t s "$2"; }

# Polls the shell condition $1 every 50 ms for at most $2 seconds.
until_true() {
  local tries=$(($2 * 20))
  until eval "$1"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

run_scenario() {
  local name=$1 start=$2 folder=$3 size=$4 status=$5 steps=$6
  local dir="$work/$name" width=${size%x*} height=${size#*x}
  mkdir -p "$dir"
  # wine's console on a terminal shows the cursor at its row in the buffer,
  # not in the window, once the window has moved down a buffer taller than
  # it, as the probe's is: there the screens are compared without it.
  local cursor_unseen=""
  [ "$start" = given ] && cursor_unseen=yes
  local program=$exe
  if [ "$folder" = long ]; then
    local far="$dir/pasta-ção-$(printf 'x%.0s' $(seq 150))/subpasta-$(printf 'é%.0s' $(seq 100))"
    mkdir -p "$far" && cp "$exe" "$far/" && program="$far/calculadora.exe"
  fi
  local winpath
  winpath=$(windows_path "$program")
  printf 'set -g remain-on-exit on\nset -g remain-on-exit-format ""\nset -g default-terminal screen\nset -g status off\n' \
    > "$dir/tmux.conf"
  local lin="$dir/linux.sock" win="$dir/windows.sock"
  local windows_command
  case $start in
    shell) windows_command=("${wine[@]}" start /wait /b "$winpath") ;;
    resize) windows_command=("${wine[@]}" "$resize" "$(windows_path "$dir/size")" "$winpath") ;;
    given) windows_command=("${wine[@]}" "$given_back" "$(windows_path "$dir/before")" "$(windows_path "$dir/after")" "$winpath") ;;
    cmd) windows_command=("${wine[@]}" cmd /k "title antes& echo antes & $winpath") ;;
    *) windows_command=("${wine[@]}" "$program") ;;
  esac
  # A shell records the status, which tmux may not learn when many panes
  # end at once. It survives Ctrl+C with a handler of its own, not by
  # ignoring it, which wine would inherit.
  local record='trap : INT; "$@"; echo $? > "$0"'
  case $start in
    file) record='trap : INT; "$@" > "$0.pages"; echo $? > "$0"' ;;
    piped) record='printf "$KEYS" | "$@"; echo $? > "$0"' ;;
    full) record='printf "$KEYS" | "$@" > /dev/full; echo $? > "$0"' ;;
    waiting) record='{ trap "" INT; printf "$KEYS"; sleep 60; } | { trap : INT; "$@"; echo $? > "$0"; }' ;;
  esac
  tmux -S "$lin" -f "$dir/tmux.conf" new-session -d -s s -x "$width" -y "$height" -e "KEYS=$steps" -- \
    sh -c "$record" "$dir/linux.status" env LC_ALL=C.UTF-8 "$linux"
  tmux -S "$win" -f "$dir/tmux.conf" new-session -d -s s -x "$width" -y "$height" -e "KEYS=$steps" -- \
    sh -c "$record" "$dir/windows.status" "${windows_command[@]}"

  # The failure, and the two things compared, whole: by default both
  # terminals with the rows scrolled out of view, and their cursors; else
  # fail MESSAGE LABEL TEXT LABEL TEXT.
  fail() {
    {
      echo "$name: $1"
      if [ $# -eq 5 ]; then
        echo "--- $2:"; printf '%s\n' "$3"
        echo "--- $4:"; printf '%s\n' "$5"
      else
        echo "--- Linux, the whole terminal:"; whole_terminal "$lin"; cursor "$lin"
        echo "--- Windows, the whole terminal:"; whole_terminal "$win"; cursor "$win"
      fi
    } > "$dir/result"
  }

  # Both programs' statuses, as the table says.
  statuses() {
    until_true '[ -s "$dir/linux.status" ] && [ -s "$dir/windows.status" ]' 30 ||
      { fail "the programs did not end"; return 1; }
    [ "$(cat "$dir/linux.status") $(cat "$dir/windows.status")" = "$status $status" ] ||
      { fail "status $(cat "$dir/linux.status") on Linux, $(cat "$dir/windows.status") on Windows, wanted $status"; return 1; }
  }

  if [ "$start" = piped ] || [ "$start" = full ] || [ "$start" = waiting ]; then
    if [ "$start" = waiting ]; then
      until_true 'rows "$lin" | grep -q Resultado= && rows "$win" | grep -q Resultado=' 30 ||
        { fail "no first page"; return; }
      tmux -S "$lin" send-keys -t s C-c
      tmux -S "$win" send-keys -t s C-c
    fi
    statuses || return
    until_true '[ "$(whole_terminal "$win")" = "$(whole_terminal "$lin")" ]' 5 ||
      { fail "the terminals differ" "Linux, the whole terminal" "$(whole_terminal "$lin")" "Windows, the whole terminal" "$(whole_terminal "$win")"; return; }
    echo pass > "$dir/result"
    return
  fi

  local before="" step lin_now
  IFS=/ read -ra list <<<"$steps"
  if [ "$start" = file ]; then
    # Each step waits for its echo in both terminals: the Windows console
    # echoes only what a read takes in, so the programs are reading by then,
    # the Linux one long since. Keys typed before wine's console takes its
    # terminal would be echoed by the terminal.
    local tty before_windows
    tty=$(query "$win" '#{pane_tty}')
    until_true 'stty -F "$tty" -a | grep -q -- -icanon' 30 || { fail "wine's console did not take its terminal"; return; }
    before=$(screen "$lin") before_windows=$(screen "$win")
    for ((i = 0; i < ${#list[@]}; ++i)); do
      # shellcheck disable=SC2086
      tmux -S "$lin" send-keys -t s ${list[$i]}
      # shellcheck disable=SC2086
      tmux -S "$win" send-keys -t s ${list[$i]}
      [ "$i" -eq $((${#list[@]} - 1)) ] && break
      until_true '[ "$(screen "$lin")" != "$before" ] && [ "$(screen "$win")" != "$before_windows" ]' 30 ||
        { fail "no echo of step $((i + 1)) (${list[$i]})"; return; }
      before=$(screen "$lin") before_windows=$(screen "$win")
    done
    statuses || return
    if cmp "$dir/linux.status.pages" "$dir/windows.status.pages" > "$dir/cmp"; then
      echo pass > "$dir/result"
    else
      fail "pages differ: $(cat "$dir/cmp")" "Linux's pages" "$(cat -A "$dir/linux.status.pages")" \
        "Windows' pages" "$(cat -A "$dir/windows.status.pages")"
    fi
    return
  fi

  for ((i = 0; i <= ${#list[@]}; ++i)); do
    if [ "$i" -gt 0 ]; then
      step=${list[$((i - 1))]}
      if [[ $step =~ ^\ *@([0-9]+)x([0-9]+)\ *$ ]]; then
        # the window's new size, given to Windows' console by its neighbour
        tmux -S "$lin" resize-window -t s -x "${BASH_REMATCH[1]}" -y "${BASH_REMATCH[2]}"
        tmux -S "$win" resize-window -t s -x "${BASH_REMATCH[1]}" -y "${BASH_REMATCH[2]}"
        echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" > "$dir/size.new" && mv "$dir/size.new" "$dir/size"
      else
        # shellcheck disable=SC2086
        tmux -S "$lin" send-keys -t s $step
        # shellcheck disable=SC2086
        tmux -S "$win" send-keys -t s $step
      fi
      [ "$i" -eq "${#list[@]}" ] && break
    fi
    until_true '[ "$(screen "$lin")" != "$before" ] && [ "$(query "$lin" "#{pane_dead}")" = 0 ]' 10 ||
      { fail "the Linux program did not change its screen after step $i (${step:-the start})"; return; }
    until_true 'lin_now=$(screen "$lin"); [ "$(screen "$win")" = "$lin_now" ]' 30 ||
      { fail "screens differ after step $i (${step:-the start})"; return; }
    before=$lin_now
    if [ "$i" -eq 0 ]; then
      [ "$(query "$lin" '#{pane_title}')" = "$linux" ] || { fail "Linux title $(query "$lin" '#{pane_title}'), wanted $linux"; return; }
      [ "$(query "$win" '#{pane_title}')" = "$winpath" ] || { fail "title $(query "$win" '#{pane_title}'), wanted $winpath"; return; }
    fi
  done

  until_true '[ -s "$dir/linux.status" ]' 10 || { fail "the Linux program did not end"; return; }
  [ "$(cat "$dir/linux.status")" = "$status" ] || { fail "the Linux program ended with status $(cat "$dir/linux.status"), wanted $status"; return; }
  local lin_last
  lin_last=$(last_screen "$lin")
  case $start in
    shell | resize | given)
      statuses || return
      until_true '[ "$(last_screen "$win")" = "$lin_last" ]' 5 ||
        { fail "the last screen is not left for the shell" Linux "$lin_last" Windows "$(last_screen "$win")"; return; }
      # the console's own title, which wine's starts without
      [ -z "$(query "$win" '#{pane_title}')" ] || { fail "the title is not given back: $(query "$win" '#{pane_title}'), wanted none"; return; }
      # the modes, colours and cursor as the shell left them, and the
      # rows it wrote, which the program's screens went below
      if [ "$start" = given ] && ! cmp -s "$dir/before" "$dir/after"; then
        fail "the console is not given back as it was: $(diff "$dir/before" "$dir/after" | grep '^[<>]' | tr '\n' ' ')" \
          "before the program" "$(cat "$dir/before")" "after it" "$(cat "$dir/after" 2>&1)"
        return
      fi
      ;;
    alone)
      until_true '[ "$(query "$win" "#{pane_title}")" = "(Inactive $winpath)" ]' 15 ||
        { fail "no inactive title: $(query "$win" '#{pane_title}'), wanted (Inactive $winpath)"; return; }
      # as the Linux program left it in its terminal, before the line feed
      # for the prompt, and the note on the last row when that is blank
      local kept
      kept=$(tmux -S "$lin" capture-pane -p -S - -t s | head -n "$height" | sed "${height}s/^\$/$ended_note/")
      until_true '[ "$(rows "$win")" = "$kept" ]' 5 ||
        { fail "the last screen is not kept" "wanted, from Linux" "$kept" Windows "$(rows "$win")"; return; }
      sleep 0.5
      [ "$(query "$win" '#{pane_dead}')" = 0 ] || { fail "the window went with the program"; return; }
      # closing the window, as wine's console goes with its terminal, ends
      # the program; wine ends it then without a control event, with status
      # 0, so the status is the Linux program's alone
      local tty console
      tty=$(query "$win" '#{pane_tty}')
      console=$(ps -t "${tty#/dev/}" -o pid=,args= | awk '/conhost\.exe/ { print $1 }')
      [ -n "$console" ] && kill -HUP "$console"
      until_true '[ -s "$dir/windows.status" ]' 15 || { fail "closing the window did not end the program"; return; }
      ;;
    cmd)
      # the echo of cmd's line went up out of view at the start (the first
      # screen was compared), into the terminal's history above it; after
      # the blank last screen, cmd's prompt follows its own line feed, under
      # the title cmd had. cmd's prompt is the folder the test runs in, and
      # with the command typed after it may take more than a row.
      [ "$(whole_terminal "$win" | head -n 1)" = antes ] ||
        { fail "cmd's line is not kept above the first screen" "wanted on the first row" antes \
            "Windows, the whole terminal" "$(whole_terminal "$win")"; return; }
      until_true 'lines "$win" "$width" | sed -n 2p | grep -q ">$"' 15 || { fail "no prompt of cmd below the last screen"; return; }
      until_true '[ "$(query "$win" "#{pane_title}")" = antes ]' 5 ||
        { fail "the title is not given back: $(query "$win" '#{pane_title}'), wanted antes"; return; }
      # the console given back as cmd had it: what is typed is echoed and runs
      tmux -S "$win" send-keys -t s 'echo status %errorlevel%' Enter
      until_true 'lines "$win" "$width" | grep -A1 ">echo status %errorlevel%$" | grep -qx "status $status"' 15 ||
        { fail "no echo and status of a command typed at cmd" "wanted, after the prompt" \
            "...>echo status %errorlevel%"$'\n'"status $status" "Windows, its rows as lines" "$(lines "$win" "$width")"; return; }
      ;;
  esac
  echo pass > "$dir/result"
}

names=()
while read -r name start folder size status steps; do
  [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
  names+=("$name")
  run_scenario "$name" "$start" "$folder" "$size" "$status" "$steps" &
done <<<"$scenarios"
wait

passed=0 failed=0
for name in "${names[@]}"; do
  if [ "$(cat "$work/$name/result" 2>/dev/null)" = pass ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    cat "$work/$name/result" 2>/dev/null || echo "$name: no result"
  fi
done
echo "windows console: $passed passed, $failed failed"
[ "$failed" = 0 ]
