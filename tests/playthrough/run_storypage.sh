#!/usr/bin/env bash
# The real binary's story page opened with a mouse click far from the window's
# centre, under a private Xvfb server: run_storypage.sh BINARY SOURCE_DIR.
# The game moves the pointer to the centre as the page opens; that move is the
# game's own, not the player's, so the page must still be up two seconds of
# the game's clock later with no further input, and after a nudge, and go at
# a deliberate move. The game runs 16 ms frames and announces its clock each
# frame (see game_clock.sh).
set -u
. "$2/tests/support/game_folder.sh"

fail() { echo "run_storypage: $*" >&2; exit 1; }
. "$source/tests/support/game_announces.sh"
. "$source/tests/support/game_clock.sh"
. "$source/tests/support/game_start.sh"

withData

startGame

# PLAY, the line the menu opens on, lies at a fifth of the window's width and
# a little below the middle: the click lands on it, well over a tenth of the
# window's height from the centre.
# The press lasts a few frames: the menus read the button once a frame.
xdotool mousemove --window "$window" $((WIDTH / 5)) $((HEIGHT * 535 / 1000))
during 100
xdotool mousedown 1
during 100
xdotool mouseup 1
awaitAnnounced "$game" "state story"
opened=$(clockNow)
untilClock $((opened + 2000))
# A nudge of 5 pixels from where the game put the pointer leaves it up too; a
# move of a quarter of the window's height goes on to the level.
xdotool mousemove --window "$window" $((WIDTH / 2 + 5)) $((HEIGHT / 2))
during 500
if tail -n +"$((announcedLines + 1))" err.txt | grep -q -x -e 'frelmory: state play' -e 'frelmory: level 0 begun'; then
  fail "the story page closed by itself, or at a nudge, within $(($(clockNow) - opened)) ms of the game's clock"
fi
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2 + HEIGHT / 4))
awaitAnnounced "$game" "level 0 begun"
echo "run_storypage: the story page stayed up until the player moved the pointer"
