#!/usr/bin/env bash
# The real binary played with the head-tracker profiles under a private Xvfb
# server: run_playstart.sh BINARY SOURCE_DIR. The player leaves the story page
# with a move down that glides on into the bottom middle, where a rest of a
# second pauses play, and rests there: the new level must not pause. Once the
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
# than a tenth of the window's height, and the second comes about a frame or
# two after play has begun.
at 50 66
during 32
at 50 90
awaitAnnounced "$game" "level 0 begun"
during 3000
if tail -n +"$((announcedLines + 1))" err.txt | grep -q -x 'frelmory: state pause'; then
  fail "the level paused under the move that began it"
fi
# Out of the area and back: a rest of a second pauses.
at 50 40
during 200
at 50 90
awaitAnnounced "$game" "state pause"
echo "run_playstart: the move that began play did not pause it; a rest afterwards did"
