#!/usr/bin/env bash
# The game's real binary started against what holds a start up: an audio
# output whose opening never returns, a help text of many megabytes, a help
# text that is not there. run_slowstart.sh BINARY SOURCE_DIR CASE. Each case
# follows what the game announces, asks it to quit with SIGTERM (or, in one,
# from the menu) and checks the end, the messages and every file of the game
# folder, byte for byte.
set -u
. "$2/tests/support/game_folder.sh"
case=$3

fail() { echo "run_slowstart $case: $*" >&2; exit 1; }
. "$source/tests/support/game_announces.sh"

withData
printf -- '--fov 45\n' >KWEP_OPTIONS.cfg

# The files of the folder with their checksums, but for the data link, the
# game's streams and what its save writes: the options, the high score and
# their lock files.
filesKept() {
  find . -path ./data -prune -o -type f -print | sort | xargs -r md5sum |
    grep -v -e ' \./KWEP_OPTIONS\.cfg$' -e ' \./KWEP_HIGHSCORE\.cfg$' -e ' \./err\.txt$' -e ' \./out\.txt$' \
      -e ' \./\.KWEP_[A-Z]*\.cfg\.lock$'
}

# Starts the game with the run's change (--fov 50) and the given environment
# on top of the tests' own.
start() {
  env FRELMORY_TRACE_START=1 ALSOFT_DRIVERS=null ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@" \
    "$binary" --fov 50 >out.txt 2>err.txt &
  game=$!
  trap 'kill -KILL "$game" 2>/dev/null; rm -rf "$folder"' EXIT
}

# Sends SIGTERM and expects the game to end by it, having saved the run's
# change; every other file of the folder as it was before the start.
endByTerm() {
  local code
  kill -TERM "$game"
  wait "$game"
  code=$?
  [ "$code" -eq 143 ] || { cat err.txt >&2; fail "exit code $code, not 143 (SIGTERM)"; }
  grep -qx -- '--fov 50' KWEP_OPTIONS.cfg || fail "the run's --fov 50 was not saved: $(cat KWEP_OPTIONS.cfg)"
  # A start ended before it read the high score leaves the high-score file alone.
  [ -n "${scoreUnread:-}" ] || grep -q 'HIGH_SCORE == ' KWEP_HIGHSCORE.cfg || fail "no high score saved"
  grep -q 'asked to end' err.txt || fail "the signal was not told"
  ! grep -q 'Sanitizer' err.txt || { cat err.txt >&2; fail "a sanitizer report"; }
  local after lock
  # The save's lock files stay, empty, for the next save.
  for lock in .KWEP_OPTIONS.cfg.lock .KWEP_HIGHSCORE.cfg.lock; do
    [ ! -s "$lock" ] || fail "$lock holds something"
  done
  after=$(filesKept)
  [ "$after" = "$before" ] || fail "files changed: $(diff <(echo "$before") <(echo "$after"))"
}

# The messages the game gave, its announcements and the quit aside.
messages() { grep -v -e '^frelmory: ' -e 'asked to end' err.txt; }

# Leaves from the main menu's last line and expects the game to end with
# status 0.
leaveByMenu() {
  local window code
  awaitAnnounced "$game" "state menus"
  window=$(xdotool search --name '^Frelmory$' | head -1)
  [ -n "$window" ] || fail "no window"
  downToLine "$window" "LEAVE FRELMORY"
  awaitAnnounced "$game" "menu line LEAVE FRELMORY"
  xdotool key --window "$window" Return
  wait "$game"
  code=$?
  [ "$code" -eq 0 ] || { cat err.txt >&2; fail "exit code $code, not 0"; }
  ! grep -q 'Sanitizer' err.txt || { cat err.txt >&2; fail "a sanitizer report"; }
}

case $case in
  sound-config-pipe | sound-output-pipe)
    # OpenAL Soft opens its configuration file, or its wave output's file,
    # when the output opens: a named pipe nobody opens from the other side
    # holds that open for ever.
    mkfifo never.pipe
    if [ "$case" = sound-config-pipe ]; then
      environment=(ALSOFT_CONF="$PWD/never.pipe")
    else
      printf '[general]\ndrivers=wave\n[wave]\nfile=%s/never.pipe\n' "$PWD" >wave.conf
      environment=(ALSOFT_CONF="$PWD/wave.conf" ALSOFT_DRIVERS=wave)
    fi
    before=$(filesKept)
    start "${environment[@]}"
    awaitAnnounced "$game" "first frame drawn"
    awaitAnnounced "$game" "state menus"
    endByTerm
    [ "$(messages)" = "Sound: the audio output did not open within 8 s; the game goes on without waiting for it
Sound: no audio output could be opened; the game plays without sound" ] || fail "messages: $(messages)"
    ;;
  sound-pipe-quit)
    # A quit asked while the opening holds the start: no first frame needs
    # the opening's time limit to pass first.
    mkfifo never.pipe
    before=$(filesKept)
    start ALSOFT_CONF="$PWD/never.pipe"
    until xdotool search --name '^Frelmory$' >/dev/null 2>&1; do
      kill -0 "$game" 2>/dev/null || fail "the game ended before its window showed"
      sleep 0.05
    done
    scoreUnread=1
    endByTerm
    ! grep -q 'did not open within' err.txt || fail "the time limit ran out before the quit: $(messages)"
    ;;
  sound-pipe-leave)
    # A thread left inside the opening makes the program end by _exit after
    # the save: the options and the high score are saved as a run whose
    # output opened saves them.
    start
    leaveByMenu
    mkdir opened
    mv KWEP_OPTIONS.cfg KWEP_HIGHSCORE.cfg opened/
    printf -- '--fov 45\n' >KWEP_OPTIONS.cfg
    grep -qx -- '--fov 50' opened/KWEP_OPTIONS.cfg || fail "the run's --fov 50 was not saved: $(cat opened/KWEP_OPTIONS.cfg)"
    grep -q 'HIGH_SCORE == ' opened/KWEP_HIGHSCORE.cfg || fail "no high score saved"
    before=$(filesKept)
    mkfifo never.pipe
    announcedLines=0
    start ALSOFT_CONF="$PWD/never.pipe"
    leaveByMenu
    grep -q 'did not open within' err.txt || fail "the opening did not hold: $(messages)"
    for file in KWEP_OPTIONS.cfg KWEP_HIGHSCORE.cfg; do
      cmp -s "opened/$file" "$file" || fail "$file is not as the opened run saved it: $(cat "$file" 2>&1)"
    done
    after=$(filesKept)
    [ "$after" = "$before" ] || fail "files changed: $(diff <(echo "$before") <(echo "$after"))"
    ;;
  help-large)
    # A help text of many lines, several megabytes: the start lays it out in
    # pages and reaches the menus; a quit asked while it does is answered.
    awk 'BEGIN { for (i = 0; i < 35000; i++) printf "Line %d of a long help text, one of very many in it. Another sentence follows here.\n", i }' >help.txt
    printf 'MAIN_HELP_FILE == help.txt\n' >SETTINGS_KWEP.cfg
    before=$(filesKept)
    start
    awaitAnnounced "$game" "state menus"
    endByTerm
    [ -z "$(messages)" ] || fail "messages: $(messages)"
    before=$(filesKept)
    start
    until xdotool search --name '^Frelmory$' >/dev/null 2>&1; do
      kill -0 "$game" 2>/dev/null || fail "the game ended before its window showed"
      sleep 0.05
    done
    endByTerm
    ;;
  help-missing)
    # The help page shows why it has no text; that is the one message.
    printf 'MAIN_HELP_FILE == gone.txt\n' >SETTINGS_KWEP.cfg
    before=$(filesKept)
    start
    awaitAnnounced "$game" "state menus"
    window=$(xdotool search --name '^Frelmory$' | head -1)
    [ -n "$window" ] || fail "no window"
    awaitAnnounced "$game" "menu line PLAY"
    xdotool key --window "$window" Up
    awaitAnnounced "$game" "menu line HOW TO PLAY"
    xdotool key --window "$window" Return
    awaitAnnounced "$game" "menu line BACK"
    endByTerm
    [ "$(messages)" = "The text file \"gone.txt\": the menu page \"HOW TO PLAY\" has no text: it is missing" ] ||
      fail "messages: $(messages)"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "run_slowstart $case: passed"
