#!/usr/bin/env bash
# The real binary over data files with keys nothing reads and keys missing,
# run as a player runs it under a private Xvfb server:
# run_datakeys.sh BINARY SOURCE_DIR CASE. Each run goes to the menus (the game
# announces them) and is asked to end with SIGTERM; the script checks the
# lines that name the keys and that every data file is byte for byte as it was.
set -u
export LC_ALL=C
. "$2/tests/support/game_folder.sh"
case=$3

fail() { echo "run_datakeys $case: $*" >&2; [ -f err.txt ] && cat err.txt >&2; exit 1; }
. "$source/tests/support/game_announces.sh"

said() { grep -q -x -F -- "$1" err.txt || fail "the game did not say: $1"; }

# The sums of every file the game reads, in a stable order.
sums() { find KWEP.cfg SETTINGS_KWEP.cfg data -type f 2>/dev/null | sort | xargs sha256sum; }

# A copy of the data the game may not change.
withOwnData() {
  cp "$source/KWEP.cfg" .
  cp -r "$source/data" data
}

case $case in
  misspelt)
    # A misspelt radius in an item file, a menu label taken out, a key no
    # reader knows in the main configuration and one in the settings file.
    withOwnData
    sed -i 's/^HEAD_BALL_RADIUS ==/HEAD_BALL_RADUIS ==/' data/Config/Items/SNOWMAN.cfg
    sed -i '/^PAGE_GAME_SMOOTH_ITEM ==/d' data/Config/KWEP_MENUS.cfg
    printf 'MAP_ONN == YES\n' >>KWEP.cfg
    printf 'MAP_ON == YES\nHEAD_PART_RADUIS == 13\n' >SETTINGS_KWEP.cfg
    sums >before.txt
    runToMenus
    sums >after.txt
    cmp -s before.txt after.txt || fail "a data file changed: $(diff before.txt after.txt)"
    item='The item file "data/Config/Items/SNOWMAN.cfg"'
    said "$item: the key HEAD_BALL_RADUIS is ignored: nothing reads it; is its name misspelt?"
    said "$item: the key HEAD_BALL_RADIUS is missing or empty: Physics::BlueprintReader needs it: above 0 for a CIRCLE"
    said 'The menus file "data/Config/KWEP_MENUS.cfg": the key PAGE_GAME_SMOOTH_ITEM is missing or empty: KWEP::ClientMenus needs it: a text'
    said 'The main configuration "KWEP.cfg": the key MAP_ONN is ignored: nothing reads it; is its name misspelt?'
    said 'The settings file "SETTINGS_KWEP.cfg": the key HEAD_PART_RADUIS is ignored: nothing reads it; is its name misspelt?'
    # Each is said once, though the menus file is read again.
    [ "$(grep -c -F 'is ignored' err.txt)" -eq 3 ] || fail "not three keys ignored"
    [ "$(grep -c -F 'is missing or empty' err.txt)" -eq 2 ] || fail "not two keys missing"
    ;;
  shipped)
    withOwnData
    sums >before.txt
    runToMenus
    sums >after.txt
    cmp -s before.txt after.txt || fail "a data file changed: $(diff before.txt after.txt)"
    ! grep -q -e 'is ignored' -e 'is missing or empty' -e 'disagree' err.txt || fail "a shipped file is named"
    ;;
  *)
    fail "no such case"
    ;;
esac
