#!/usr/bin/env bash
# The real binary played with the head-tracker profiles under a private Xvfb
# server: run_playstart.sh BINARY SOURCE_DIR. The player leaves the story page
# with a move down that glides on slowly into the bottom middle, where a rest
# of a second pauses play, and rests there: the new level must not pause. Once the
# pointer has left the area, a rest there pauses as ever. The game runs 16 ms
# frames and announces its clock each frame (see game_clock.sh).
set -u
. "$2/tests/support/game_folder.sh"

# A failure shows the game's last announcements but its clock.
fail() {
  echo "run_playstart: $*" >&2
  [ -f err.txt ] && grep -v '^frelmory: clock' err.txt | tail -n 20 >&2
  exit 1
}
. "$source/tests/support/game_announces.sh"
. "$source/tests/support/game_clock.sh"
. "$source/tests/support/game_start.sh"

withData

startGame --menu-input data/Config/Input/KWEP_MENU_INPUT_HEADTRACKER.cfg \
  --game-input data/Config/Input/KWEP_GAME_INPUT_HEADTRACKER.cfg
at() { xdotool mousemove --window "$window" $((WIDTH * $1 / 100)) $((HEIGHT * $2 / 100)); }

# The menu opens on PLAY: a rest on the right edge's middle area chooses it.
at 50 40
during 100
at 90 50
awaitAnnounced "$game" "state story"
# The tracker reports where the head points, though the page put the pointer
# in the middle.
at 90 50
during 500
# Down from there to the bottom middle: the page goes at the first step, more
# than a tenth of the window's height, and the move glides on slowly, as a
# person's may, for 2 s of the game's clock after play has begun. Then the
# pointer rests there, trembling, for 3 s.
# A step of 2 % of the height every 160 ms rests nowhere, but steps further
# apart may look like a rest. So the glide holds the game still (SIGSTOP)
# but for bursts of a few milliseconds, and reads its clock and moves the
# pointer while it stands: each step comes within a frame or two of its
# moment of the game's clock however slowly the script and xdotool run. A
# step that still came more than 140 ms late (the script held up for many
# frames within one burst) leaves the test unable to judge: it is skipped.
exec {trace}<err.txt
exec {nap}<> <(:)
clock=0
partial=
# Reads what the game wrote since the last look: $clock is the last clock.
readClock() {
  local line
  while IFS= read -r line <&"$trace"; do
    line=$partial$line
    partial=
    case $line in "frelmory: clock "*) clock=${line//[^0-9]/} ;; esac
  done
  partial+=$line
}
# Lets the stopped game run in bursts until its clock reaches MS.
runUntil() {
  readClock
  while [ "$clock" -lt "$1" ]; do
    kill -0 "$game" 2>/dev/null || fail "the game ended before its clock reached $1 ms"
    kill -CONT "$game"
    read -r -t 0.002 -u "$nap"
    kill -STOP "$game"
    readClock
  done
}
kill -STOP "$game"
readClock
at 50 66
last=$clock
longest=0
for y in 68 70 72 74 76 78 80 82 84 86 88 90; do
  runUntil $((last + 160))
  at 50 "$y"
  [ $((clock - last)) -gt "$longest" ] && longest=$((clock - last))
  last=$clock
done
kill -CONT "$game"
exec {trace}<&- {nap}<&-
if [ "$longest" -gt 300 ]; then
  echo "run_playstart: a step of the glide took $longest ms of the game's clock; the machine was too busy to judge"
  exit 77
fi
awaitAnnounced "$game" "level 0 begun"
for k in $(seq 1 15); do
  during 200
  xdotool mousemove --window "$window" $((WIDTH / 2 + k % 3 - 1)) $((HEIGHT * 90 / 100 + k % 2))
done
if tail -n +"$((announcedLines + 1))" err.txt | grep -q -x 'frelmory: state pause'; then
  fail "the level paused under the move that began it"
fi
# Out of the area and back: a rest of a second pauses.
at 50 40
during 200
at 50 90
awaitAnnounced "$game" "state pause"
echo "run_playstart: the move that began play did not pause it; a rest afterwards did"
