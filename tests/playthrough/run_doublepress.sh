#!/usr/bin/env bash
# Double presses on the real binary, under a private Xvfb server:
# run_doublepress.sh BINARY SOURCE_DIR FAMILY, FAMILY one of keys (Enter,
# the standard profiles), switch (the space bar, the one-switch profiles) and
# mouse (a click of the left button on the framed line, the standard
# profiles). Two presses 50, 150, 300 and 500 ms apart on PLAY must leave the
# story page up, and on END THIS GAME (the pause page, opened with Esc) the
# main page; two 800 ms apart each act: the second leaves the story page, or
# chooses PLAY on the main page. Each press goes down and up in one frame of
# the game, which stands still (stopped) while xdotool sends it. The game runs
# 16 ms frames and announces its clock each frame (see game_clock.sh); the
# script follows the clock a line at a time, so the second press comes within
# a frame or two of its moment.
set -u
. "$2/tests/support/game_folder.sh"
family=${3:-}

fail() { echo "run_doublepress $family: $*" >&2; exit 1; }
. "$source/tests/support/game_announces.sh"
. "$source/tests/support/game_clock.sh"
. "$source/tests/support/game_start.sh"

withData
case $family in
keys | mouse) startGame ;;
switch)
  startGame --menu-input data/Config/Input/KWEP_MENU_INPUT_ONESWITCH.cfg \
    --game-input data/Config/Input/KWEP_GAME_INPUT_ONESWITCH.cfg
  ;;
*) fail "no such family of input" ;;
esac

# clockPast MS returns at the first clock line at or past MS.
followFrom
clockPast() { followLines "" "$1" || :; }

GUARD_MS=600 # a press this soon after a page opened does not act there
FRAME_MS=16

still() {
  kill -STOP "$game"
  "$@"
  kill -CONT "$game"
}
key() { still xdotool key --window "$window" "$@"; }
# The framed line lies in the middle band of the window, where the standard
# menu profile's click chooses.
onFramedLine() { xdotool mousemove --window "$window" $((WIDTH * 3 / 10)) $((HEIGHT * 53 / 100)); }
# One press while the game stands still; pressedAt is its clock then, exact
# to the frame.
press() {
  kill -STOP "$game"
  pressedAt=$(clockNow)
  case $family in
  keys) xdotool key --window "$window" Return ;;
  switch) xdotool keydown --window "$window" space keyup --window "$window" space ;;
  mouse) xdotool click 1 ;;
  esac
  kill -CONT "$game"
}
# double GAP: two presses about GAP ms of the game's clock apart; `first` is
# the clock at the first and `gap` the clock between them.
double() {
  press
  first=$pressedAt
  clockPast $((first + $1))
  press
  gap=$((pressedAt - first))
  gaps+=" $gap"
}
# Whether the game announced TEXT since the last line awaited.
announcedSince() { tail -n +"$((announcedLines + 1))" err.txt | grep -q -x -F "frelmory: $1"; }
# settle TEXT WHAT: once the guard has long ended, whether the second press
# of the pair on WHAT acted (TEXT announced). It must not act short of the
# guard by more than a frame, and must act past it by more than a frame.
settle() {
  untilClock $((first + 1000))
  acted=0
  announcedSince "$1" && acted=1
  [ $acted = 0 ] || [ $gap -ge $((GUARD_MS - FRAME_MS)) ] || fail "two presses $gap ms apart on $2 chose twice"
  [ $acted = 1 ] || [ $gap -le $((GUARD_MS + FRAME_MS)) ] || fail "two presses $gap ms apart on $2 chose once"
}
# From the main page, with the band on PLAY, into level 0 by the double
# press under test, and one press more when it acted once.
intoPlay() {
  [ "$family" != mouse ] || { onFramedLine; during 200; }
  double $1
  awaitAnnounced "$game" "state story"
  settle "state play" PLAY
  [ $acted = 1 ] || press # one press leaves the story page
  awaitAnnounced "$game" "level 0 begun"
}
# From play to the PAUSED page's END THIS GAME line.
toEndThisGame() {
  during 300
  key Escape
  awaitAnnounced "$game" "state pause"
  during 700
  if [ "$family" = switch ]; then
    still xdotool keydown --window "$window" space # held: the band moves down
    awaitAnnounced "$game" "menu line END THIS GAME"
    still xdotool keyup --window "$window" space
  else
    key Down Down
    awaitAnnounced "$game" "menu line END THIS GAME"
  fi
  [ "$family" != mouse ] || onFramedLine
  during 200
}

gaps=
during 700 # the first press of each pair comes well after its page opened
for nominal in 50 150 300 500 800; do
  intoPlay $nominal
  toEndThisGame
  double $nominal
  awaitAnnounced "$game" "state menus"
  settle "state story" "END THIS GAME"
  if [ $acted = 1 ] && [ $nominal -lt 800 ]; then
    # The game ran on past 0.6 s: back to the main page for the next pair.
    untilClock $((pressedAt + 700))
    press
    awaitAnnounced "$game" "level 0 begun"
    toEndThisGame
    press
    awaitAnnounced "$game" "state menus"
    during 700
  fi
done
echo "run_doublepress $family: gaps of$gaps ms on the game's clock: the guard held those short of 0.6 s and let the others through"
