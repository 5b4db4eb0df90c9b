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

# Follows the game's error stream a line at a time, without starting a
# process for each look: clockPast MS returns at the first clock line at or
# past MS.
exec 3<err.txt
clockPast() {
  local line partial=
  while :; do
    while IFS= read -r line <&3; do
      line=$partial$line
      partial=
      case $line in
      "frelmory: clock "*) [ "${line//[^0-9]/}" -lt "$1" ] || return 0 ;;
      esac
    done
    partial+=$line # the start of a line still being written
    kill -0 "$game" 2>/dev/null || fail "the game ended before its clock reached $1 ms"
    sleep 0.005
  done
}

still() {
  kill -STOP "$game"
  "$@"
  kill -CONT "$game"
}
key() { still xdotool key --window "$window" "$@"; }
# The framed line lies in the middle band of the window, where the standard
# menu profile's click chooses.
onFramedLine() { xdotool mousemove --window "$window" $((WIDTH * 3 / 10)) $((HEIGHT * 53 / 100)); }
press() {
  case $family in
  keys) key Return ;;
  switch) still xdotool keydown --window "$window" space keyup --window "$window" space ;;
  mouse) still xdotool click 1 ;;
  esac
}
# double GAP: two presses GAP ms of the game's clock apart; `first` is the
# clock at the first.
double() {
  first=$(clockNow)
  press
  clockPast $((first + $1))
  press
}
# Whether the game announced TEXT since the last line awaited.
announcedSince() { tail -n +"$((announcedLines + 1))" err.txt | grep -q -x -F "frelmory: $1"; }
# After a double press that must act once: the guard has long ended, and the
# page is still up.
stayed() {
  untilClock $((first + 1000))
  ! announcedSince "$1" || fail "two presses $2 ms apart on $3 chose twice"
}

during 700 # the first press of each pair comes well after its page opened
for gap in 50 150 300 500 800; do
  if [ "$family" = mouse ]; then
    onFramedLine
    during 200
  fi
  double $gap
  awaitAnnounced "$game" "state story"
  if [ $gap -lt 800 ]; then
    stayed "state play" $gap PLAY
    press # one press leaves the story page
  fi
  awaitAnnounced "$game" "level 0 begun"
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
  double $gap
  awaitAnnounced "$game" "state menus"
  if [ $gap -lt 800 ]; then
    stayed "state story" $gap "END THIS GAME"
  else
    awaitAnnounced "$game" "state story"
  fi
done
echo "run_doublepress $family: two presses up to 500 ms apart chose once, 800 ms apart twice"
