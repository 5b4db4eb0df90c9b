#!/usr/bin/env bash
# The real binary played with the space bar alone, under a private Xvfb server:
# run_oneswitch.sh BINARY SOURCE_DIR. The one-switch profiles in a folder of
# their own, with a high-score file seeded with 1; xdotool presses and lets go
# of the space bar as the game announces where it is (see game_announces.sh),
# on the game's own clock: the game runs 16 ms frames whatever the wall clock
# does and announces its clock each frame, and stands still (stopped) while
# xdotool sends a key, so the time the script and xdotool take on a busy
# machine costs the game's clock nothing. Once the menus show, a tap selects
# play; once the story shows, and the press that chose it is no double press,
# a tap leaves it; in the level the switch goes
# down 1 s in and stays down, the hand reaching again every 0.4 s until it
# takes the carrot as its leaves come by, and comes up once the trace says the
# held carrot hangs straight down on its way to the snowman, which throws it;
# once the end page takes input, a tap leaves it; a hold until the band is on
# "leave" and a tap leave.
set -u
. "$2/tests/support/game_folder.sh"

fail() { echo "run_oneswitch: $*" >&2; exit 1; }
. "$source/tests/support/game_exit.sh"
. "$source/tests/support/game_announces.sh"
. "$source/tests/support/game_clock.sh"

withData
printf 'HIGH_SCORE == 1\n' >KWEP_HIGHSCORE.cfg

# Closing the window library unloads the GL driver, whose own leftovers cannot
# be told from the program's; the whole-program tests check the game's leaks.
FRELMORY_TRACE_START=1 FRELMORY_FRAME_MS=16 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$binary" \
  --menu-input data/Config/Input/KWEP_MENU_INPUT_ONESWITCH.cfg \
  --game-input data/Config/Input/KWEP_GAME_INPUT_ONESWITCH.cfg >out.txt 2>err.txt &
game=$!
awaitAnnounced "$game" "state menus"
window=$(xdotool search --name '^Frelmory$' | head -1)
[ -n "$window" ] || { kill "$game"; fail "no window"; }

# Waits until the given milliseconds after the level began.
at() { untilClock $((level + $1)); }
# followTo TEXT MS waits for the announced TEXT while the level's clock is
# short of MS.
followTo() { followLines "$1" $((level + $2)) || { kill "$game"; fail "no \"$1\" by $2 ms into the level"; }; }

# The game is stopped while xdotool starts and sends the key, which it reads
# at its next frame: the key comes at the moment of the game the script saw.
still() {
  kill -STOP "$game"
  "$@"
  kill -CONT "$game"
}
down() { still xdotool keydown --window "$window" space; }
up() { still xdotool keyup --window "$window" space; }
# Short of the 0.75 s that makes a hold, and a few frames long either way,
# since the game reads the switch once a frame.
press() { down; during 100; up; }
tap() { press; during 100; }

during 700  # a press sooner after the menus opened is a double press
tap         # a short press selects play
awaitAnnounced "$game" "state story"
during 600  # a press sooner after the one that opened the page is a double press
down        # past the story: the level begins as the switch comes up
during 100
up
awaitAnnounced "$game" "level 0 begun"
# The level's clock starts from the frame that began it.
level=$(sed -n '/^frelmory: level 0 begun$/q;s/^frelmory: clock \([0-9]*\) ms$/\1/p' err.txt | tail -n 1)
followFrom
at 1000
down        # held: the hand reaches at once and again every 0.4 s
followTo "carrot taken" 6000        # as the leaves come under the hand
followTo "carrot hanging straight" 9000
up          # the carrot swings up towards the snowman
awaitAnnounced "$game" "state end page"   # a rock has landed, on level 0 or 1
# The trace told the take, the carrot hanging straight below the hand on its
# way to the snowman before the release, and the release, in that order.
swing=$(grep -a -x -e 'frelmory: carrot taken' -e 'frelmory: carrot hanging straight' -e 'frelmory: carrot let go' err.txt |
  head -n 3 | sed 's/^frelmory: carrot //' | tr '\n' ,)
[ "$swing" = "taken,hanging straight,let go," ] || { kill "$game"; fail "the throw was announced as: ${swing:-nothing}"; }
awaitAnnounced "$game" "end page listens" # after its first two seconds
tap         # back to the menus
awaitAnnounced "$game" "state menus"
down        # held: the band moves down line by line
awaitAnnounced "$game" "menu line LEAVE FRELMORY"
up
during 100
press       # leave

expectCleanExit "$game" 300 "the last tap"
score=$(sed -n 's/^HIGH_SCORE == //p' KWEP_HIGHSCORE.cfg)
[ -n "$score" ] && [ "$score" -gt 1 ] || fail "high score ${score:-missing}, not above 1"
# The game's clock at the first line of the text.
clockAt() { sed -n "/^frelmory: $1\$/q;s/^frelmory: clock \([0-9]*\) ms\$/\1/p" err.txt | tail -n 1; }
straight=$(clockAt "carrot hanging straight")
echo "run_oneswitch: passed with a score of $score, the carrot let go $(($(clockAt "carrot let go") - straight)) ms" \
  "after it hung straight"
