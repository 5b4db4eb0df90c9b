# Sourced by the scripts that run the real binary with FRELMORY_TRACE_START
# set, its error stream in err.txt: the game announces there its first frame,
# each change of state ("frelmory: state menus"), each level that begins and
# each menu line the band moves to, and a script follows the game by these
# lines instead of guessing how long it takes on a busy machine.
#
# awaitAnnounced PID TEXT waits for the line "frelmory: TEXT" after the lines
# already followed, and fails (through the caller's fail) when the game ends
# first, or when ten minutes pass without it.
announcedLines=0
awaitAnnounced() {
  local game=$1 text=$2 at end=$((SECONDS + 600))
  while [ "$SECONDS" -lt "$end" ]; do
    at=$(tail -n +"$((announcedLines + 1))" err.txt | grep -n -m1 -x -F -- "frelmory: $text" | cut -d: -f1)
    if [ -n "$at" ]; then
      announcedLines=$((announcedLines + at))
      return 0
    fi
    kill -0 "$game" 2>/dev/null || { cat err.txt >&2; fail "the game ended before \"$text\""; }
    sleep 0.05
  done
  kill "$game"
  fail "no \"$text\" after ten minutes"
}

# runToMenus ARGS... runs the game ($binary) with the arguments to the menus
# and ends it with SIGTERM; it must end by that signal, with its error stream
# in err.txt.
runToMenus() {
  announcedLines=0
  FRELMORY_TRACE_START=1 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$binary" "$@" >out.txt 2>err.txt &
  game=$!
  awaitAnnounced "$game" "state menus"
  kill -TERM "$game"
  wait "$game"
  code=$?
  [ "$code" -eq 143 ] || fail "exit code $code, not 143 (SIGTERM)"
  ! grep -q Sanitizer err.txt || fail "a sanitizer report"
}

# downToLine WINDOW TEXT presses Down in the window until the game announces
# the band on the menu line TEXT. A press within 0.6 s of a page opening is
# taken for the second of a double press and moves nothing, so a press that
# brings no new line is made again; one more than needed is mended by the
# next turn round the lines.
downToLine() {
  local window=$1 line=$2 seen tries
  seen=$(grep -a -c '^frelmory: menu line ' err.txt)
  until [ "$(grep -a '^frelmory: menu line ' err.txt | tail -n 1)" = "frelmory: menu line $line" ]; do
    kill -0 "$game" 2>/dev/null || fail "the game ended before the band came to $line"
    xdotool key --window "$window" Down
    for tries in $(seq 20); do
      [ "$(grep -a -c '^frelmory: menu line ' err.txt)" -gt "$seen" ] && break
      sleep 0.05
    done
    seen=$(grep -a -c '^frelmory: menu line ' err.txt)
  done
}
