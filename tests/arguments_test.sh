#!/bin/sh
# The program's arguments: --version and --help (and -h, and /? on Windows)
# answer on standard output and end with 0; any other argument gets one
# line on standard error and 2. On Windows the texts are also read back from
# a console, where they must show their accents whatever its code page.
#   arguments_test.sh VERSION linux|windows COMMAND...
set -u
# the texts in UTF-8, through pipes and at wine's console alike, whatever
# the caller's locale
export LC_ALL=C.UTF-8
version="$1" system="$2"
shift 2  # the rest: the command that runs the program
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

fail() {
  echo "$*"
  failed=1
}

# Runs the program with the argument $1; the output, its error and its
# status go to files of that name. Every system writes the same bytes: lines
# end in LF alone on Windows too.
run() {
  "$@" </dev/null >"$out/stdout" 2>"$out/stderr"
  echo $? >"$out/status"
  for stream in stdout stderr; do
    if grep -q "$(printf '\r')" "$out/$stream"; then fail "$* wrote a CR to $stream"; fi
  done
}

help_options="--help -h"
[ "$system" = windows ] && help_options="$help_options /?"
manual="man calculadora"
[ "$system" = windows ] && manual="LEIA-ME.txt"

run "$@" --version
[ "$(cat "$out/status")" = 0 ] || fail "--version: status $(cat "$out/status"), wanted 0"
[ "$(cat "$out/stdout")" = "calculadora $version" ] ||
  fail "--version printed \"$(cat "$out/stdout")\", wanted \"calculadora $version\""
[ -s "$out/stderr" ] && fail "--version wrote an error, wanted none: $(cat "$out/stderr")"

for option in $help_options; do
  run "$@" "$option"
  [ "$(cat "$out/status")" = 0 ] || fail "$option: status $(cat "$out/status"), wanted 0"
  [ -s "$out/stderr" ] && fail "$option wrote an error, wanted none: $(cat "$out/stderr")"
  lines=$(wc -l <"$out/stdout")
  [ "$lines" -lt 25 ] || fail "$option: $lines lines, wanted fewer than 25: $(cat "$out/stdout")"
  head -n 1 "$out/stdout" | grep -q "^calculadora $version: " ||
    fail "$option begins \"$(head -n 1 "$out/stdout")\", wanted \"calculadora $version: \""
  missing=""
  for text in "Uso: calculadora" "--version" "Status de saída: 0" "255" "S - nova consulta" "$manual"; do
    grep -qF -- "$text" "$out/stdout" || missing="$missing \"$text\""
  done
  [ -z "$missing" ] || fail "$option: no$missing in the help, which is: $(cat "$out/stdout")"
  if [ -f "$out/help" ]; then
    cmp -s "$out/help" "$out/stdout" ||
      fail "$option prints another help than the options before it ($help_options): $(diff "$out/help" "$out/stdout")"
  fi
  cp "$out/stdout" "$out/help"
done

# An answer that cannot be written ends as pages that cannot be: status 1
# and the reason on standard error, to a full device and to a file over
# the size limit (the limit the program's alone, its error through a pipe,
# which no limit stops).
if [ "$system" = linux ]; then
  for option in --version --help; do
    "$@" "$option" >/dev/full 2>"$out/stderr"
    status=$?
    [ "$status" = 1 ] || fail "$option to a full device: status $status, wanted 1"
    grep -q "^calculadora: a saída padrão não pôde ser escrita: " "$out/stderr" ||
      fail "$option to a full device: the error is \"$(cat "$out/stderr")\", wanted \"calculadora: a saída padrão não pôde ser escrita: \" and the reason"
    { sh -c 'ulimit -f 0; exec "$@"' sh "$@" "$option" >"$out/limited" 2>&3; echo $? >"$out/status"; } 3>&1 |
      cat >"$out/stderr"
    want="calculadora: a saída padrão não pôde ser escrita: arquivo grande demais"
    [ "$(cat "$out/status")" = 1 ] || fail "$option over the file-size limit: status $(cat "$out/status"), wanted 1"
    [ "$(cat "$out/stderr")" = "$want" ] ||
      fail "$option over the file-size limit: the error is \"$(cat "$out/stderr")\", wanted \"$want\""
  done
fi

# An answer whose reader went away before it was written ends as pages
# do then: status 1, and no line, for that is no fault to report.
for option in --version --help; do
  rm -f "$out/gone"
  {
    until [ -e "$out/gone" ]; do sleep 0.01; done
    "$@" "$option" 2>"$out/stderr"
    echo $? >"$out/status"
  } | {
    exec <&-
    : >"$out/gone"
  }
  [ "$(cat "$out/status")" = 1 ] || fail "$option to a reader gone: status $(cat "$out/status"), wanted 1"
  [ -s "$out/stderr" ] && fail "$option to a reader gone wrote an error, wanted none: $(cat "$out/stderr")"
done

# A wrong option, a word, one with a control (which goes out as ?), and one
# that is an option only on the other system.
other="/?"
[ "$system" = windows ] && other="-?"
for argument in --x palavra "$(printf 'a\033[2Jb')" "$other"; do
  shown=$(printf '%s' "$argument" | tr '\033' '?')
  run "$@" "$argument"
  [ "$(cat "$out/status")" = 2 ] || fail "$shown: status $(cat "$out/status"), wanted 2"
  [ -s "$out/stdout" ] && fail "$shown wrote on standard output, wanted nothing: $(cat "$out/stdout")"
  want="calculadora: opção desconhecida: $shown (veja \"calculadora --help\")"
  [ "$(cat "$out/stderr")" = "$want" ] || fail "$shown: the error is \"$(cat "$out/stderr")\", wanted \"$want\""
done

# At a console, in a terminal of tmux: wine's console shows what it is
# given in its code page, so the accents show only if they come as the
# console's own characters.
if [ "$system" = windows ]; then
  socket="$out/tmux.sock"
  printf 'set -g remain-on-exit on\nset -g status off\n' >"$out/tmux.conf"
  tmux -S "$socket" -f "$out/tmux.conf" new-session -d -s s -x 100 -y 40 -- \
    sh -c '"$@" --help; "$@" --x; echo fim' sh "$@"
  tries=300
  until tmux -S "$socket" capture-pane -p -t s | grep -q '^fim'; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || break
    sleep 0.1
  done
  tmux -S "$socket" capture-pane -p -t s >"$out/console"
  tmux -S "$socket" kill-server 2>/dev/null
  for text in "Opções:" "Status de saída" "calculadora: opção desconhecida: --x"; do
    grep -qF -- "$text" "$out/console" || fail "no \"$text\" at the console: $(cat "$out/console")"
  done
fi

[ "$failed" = 0 ] && echo "arguments: all as wanted"
exit "$failed"
