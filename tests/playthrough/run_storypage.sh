#!/usr/bin/env bash
# The real binary's splash and story page, under a private Xvfb server:
# run_storypage.sh BINARY SOURCE_DIR. Nobody touches anything at first: the
# splash stands its second of the game's clock after the first frame. Then a
# mouse click far from the window's centre opens the story page. The game
# moves the pointer to the centre as the page opens; that move is the game's
# own, not the player's. A pointer that reports absolute places (a head
# tracker, a tablet) then reports a pixel from where it was: the page must
# still be up two seconds of the game's clock later, and after a nudge, and go
# at a deliberate move. The game runs 16 ms frames and announces its clock
# each frame (see game_clock.sh).
set -u
. "$2/tests/support/game_folder.sh"

fail() { echo "run_storypage: $*" >&2; exit 1; }
. "$source/tests/support/game_announces.sh"
. "$source/tests/support/game_clock.sh"
. "$source/tests/support/game_start.sh"

withData

startGame

# The window's own announcement of the pointer is no player's act.
splash=$(grep -a -x -e 'frelmory: first frame drawn' -e 'frelmory: state menus' -e 'frelmory: clock [0-9]* ms' err.txt)
echo "$splash" | grep -q -x 'frelmory: first frame drawn' || fail "the menus opened before the first frame"
menusAt=$(echo "$splash" | grep -o '^frelmory: clock [0-9]*' | tail -n 1)
menusAt=${menusAt#frelmory: clock }
[ "${menusAt:-0}" -gt 1000 ] || fail "the splash stood only ${menusAt:-0} ms of the game's clock"

# PLAY, the line the menu opens on, lies at a fifth of the window's width and
# a little below the middle: the click lands on it, well over a tenth of the
# window's height from the centre.
# The press lasts a few frames: the menus read the button once a frame.
xdotool mousemove --window "$window" $((WIDTH / 5)) $((HEIGHT * 535 / 1000))
during 700 # a press sooner after the menus opened is a double press
xdotool mousedown 1
during 100
xdotool mouseup 1
awaitAnnounced "$game" "state story"
opened=$(clockNow)
xdotool mousemove --window "$window" $((WIDTH / 5 + 1)) $((HEIGHT * 535 / 1000))
untilClock $((opened + 2000))
# A nudge of 5 pixels from where the pointer reported leaves it up too; a
# move of a quarter of the window's height goes on to the level.
xdotool mousemove --window "$window" $((WIDTH / 5 + 6)) $((HEIGHT * 535 / 1000))
during 500
if tail -n +"$((announcedLines + 1))" err.txt | grep -q -x -e 'frelmory: state play' -e 'frelmory: level 0 begun'; then
  fail "the story page closed by itself, at the pointer's report or at a nudge, within $(($(clockNow) - opened)) ms of the game's clock"
fi
xdotool mousemove --window "$window" $((WIDTH / 5 + 6)) $((HEIGHT * 535 / 1000 + HEIGHT / 4))
awaitAnnounced "$game" "level 0 begun"
echo "run_storypage: the story page stayed up until the player moved the pointer"
