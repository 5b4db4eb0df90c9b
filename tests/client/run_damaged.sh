#!/usr/bin/env bash
# The real binary over damaged files of its own, run as a player runs it under
# a private Xvfb server: run_damaged.sh BINARY SOURCE_DIR CASE. Each run goes
# to the menus (the game announces them), is asked to end with SIGTERM, and
# must then have saved; the script checks every file of the folder byte for
# byte after each run.
set -u
export LC_ALL=C
. "$2/tests/support/game_folder.sh"
case=$3

fail() { echo "run_damaged $case: $*" >&2; [ -f err.txt ] && cat err.txt >&2; exit 1; }
. "$source/tests/support/game_announces.sh"

OPTIONS=KWEP_OPTIONS.cfg
SCORE=KWEP_HIGHSCORE.cfg

# The file holds exactly these bytes (printf's format and arguments).
expectBytes() {
  local file=$1
  shift
  # shellcheck disable=SC2059
  printf "$@" >expected.bin
  cmp -s "$file" expected.bin || fail "$file holds $(od -c "$file" | head -5), not $(od -c expected.bin | head -5)"
  rm expected.bin
}

# The folder holds these files besides the run's own (KWEP.cfg, data, out.txt,
# err.txt) and the empty lock files the saves take turns by, sorted.
expectFolder() {
  local held expected lock
  for lock in .*.lock; do
    [ ! -e "$lock" ] || [ ! -s "$lock" ] || fail "the lock file $lock holds bytes"
  done
  held=$(ls -A | grep -v -x -e KWEP.cfg -e data -e out.txt -e err.txt -e '\..*\.lock' | tr '\n' ' ')
  expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$held" = "$expected" ] || fail "the folder holds: $held; expected: $expected"
}

said() { grep -q -F -- "$1" err.txt || fail "the game did not say: $1"; }
notSaid() { ! grep -q -F -- "$1" err.txt || fail "the game said: $1"; }

# What the game saves with the default options but the field of view.
savedWithFov() {
  expectBytes "$OPTIONS" '%s\n' '--fullscreen off' '--wsize 640 480' '--music 80' '--sfxs 100' \
    '--menu-input data/Config/Input/KWEP_MENU_INPUT_STANDARD.cfg' \
    '--game-input data/Config/Input/KWEP_GAME_INPUT_STANDARD.cfg' '--auto-pause 0' '--sensitivity 0.5' \
    "--fov $1" '--revY off' '--fps off' '--tilt 4' '--smooth on' ''
}

case $case in
  nul-files)
    # As a power cut while the files were saved leaves them: their size, but
    # nothing but NUL bytes. Each run keeps a copy and saves over them; the
    # second, over other damage, keeps the first copy and makes a second.
    withData
    # Damages the options and high-score files with so many NUL bytes, plays
    # with the field of view, and checks that the run kept copies of them
    # under the name's ending and saved over them.
    nulRun() {
      head -c "$1" /dev/zero >"$OPTIONS"
      head -c "$2" /dev/zero >"$SCORE"
      runToMenus --fov "$3"
      said "Options file \"$OPTIONS\": the game starts with the default options; a copy of the file is kept as \"$OPTIONS$4\""
      said "The high-score file \"$SCORE\": the game starts from the high score 887395, keeps a copy of the file as \"$SCORE$4\""
      said 'nothing but NUL bytes'
      notSaid 'Configuration file'
      savedWithFov "$3"
      expectBytes "$SCORE" 'HIGH_SCORE == 887395\n'
    }
    nulRun 1024 40 30 .damaged
    expectFolder "$OPTIONS" "$OPTIONS.damaged" "$SCORE" "$SCORE.damaged"
    nulRun 4096 24 40 .damaged-2
    expectFolder "$OPTIONS" "$OPTIONS.damaged" "$OPTIONS.damaged-2" "$SCORE" "$SCORE.damaged" \
      "$SCORE.damaged-2"
    for copy in "$OPTIONS.damaged 1024" "$SCORE.damaged 40" "$OPTIONS.damaged-2 4096" "$SCORE.damaged-2 24"; do
      set -- $copy
      cmp -s "$1" <(head -c "$2" /dev/zero) || fail "$1 does not hold the $2 NUL bytes it was kept with"
    done
    ;;
  utf16-files)
    # Re-saved by an editor as UTF-16 with its byte-order mark. Damaged the
    # same way a second time, the copies already kept are taken for it.
    withData
    utf16() { printf '\377\376'; printf -- "$1" | iconv -f UTF-8 -t UTF-16LE; }
    utf16 '--fov 30\n' >"$OPTIONS"
    utf16 'HIGH_SCORE == 950000\n' >"$SCORE"
    cp "$OPTIONS" options.utf16
    cp "$SCORE" score.utf16
    for run in 1 2; do
      cp options.utf16 "$OPTIONS"
      cp score.utf16 "$SCORE"
      runToMenus --fov 35
      said "as \"$OPTIONS.damaged\""
      said "as \"$SCORE.damaged\""
      notSaid 'Configuration file'
      savedWithFov 35
      expectBytes "$SCORE" 'HIGH_SCORE == 887395\n'
      cmp -s "$OPTIONS.damaged" options.utf16 || fail "run $run: the options copy is not the file"
      cmp -s "$SCORE.damaged" score.utf16 || fail "run $run: the high-score copy is not the file"
      expectFolder "$OPTIONS" "$OPTIONS.damaged" "$SCORE" "$SCORE.damaged" options.utf16 score.utf16
    done
    ;;
  nul-in-line)
    # A NUL where a line end was: each entry keeps its own value, and no
    # other option changes.
    withData
    printf -- '--tilt 3\000--fov 30\n--smooth off\n' >"$OPTIONS"
    cp "$OPTIONS" options.before
    runToMenus
    said "Options file \"$OPTIONS\": the entries around the NUL bytes apply; a copy of the file is kept as \"$OPTIONS.damaged\""
    said 'line 1 holds NUL bytes'
    notSaid 'is no option'
    expectBytes "$OPTIONS" '%s\n' '--fullscreen off' '--wsize 640 480' '--music 80' '--sfxs 100' \
      '--menu-input data/Config/Input/KWEP_MENU_INPUT_STANDARD.cfg' \
      '--game-input data/Config/Input/KWEP_GAME_INPUT_STANDARD.cfg' '--auto-pause 0' '--sensitivity 0.5' \
      '--fov 30' '--revY off' '--fps off' '--tilt 3' '--smooth off' ''
    cmp -s "$OPTIONS.damaged" options.before || fail "the copy is not the file"
    expectFolder "$OPTIONS" "$OPTIONS.damaged" "$SCORE" options.before
    ;;
  cr-config)
    # The main configuration saved by an old editor: lone carriage returns.
    withData
    tr '\n' '\r' <"$source/KWEP.cfg" >KWEP.cfg
    cp KWEP.cfg config.before
    runToMenus --fov 30
    notSaid 'missing'
    cmp -s KWEP.cfg config.before || fail "KWEP.cfg changed"
    savedWithFov 30
    expectFolder "$OPTIONS" "$SCORE" config.before
    ;;
  dangling-link)
    # The options file is a link to a file in a folder that is gone: no save
    # can be made, and no file on disk is said to be kept.
    withData
    ln -s gone/options.cfg "$OPTIONS"
    runToMenus
    said "Options file \"$OPTIONS\": could not be written (No such file or directory); no file is there now either"
    notSaid 'unchanged'
    [ "$(readlink "$OPTIONS")" = gone/options.cfg ] || fail "the link changed"
    expectFolder "$OPTIONS" "$SCORE"
    ;;
  proc-file)
    # A file the system makes up as it is read reports a size of 0: it is read
    # to its end, holds no options, and is not written.
    withData
    runToMenus --optfile /proc/self/status
    said 'Options file "/proc/self/status": holds no options'
    notSaid 'unchanged'
    expectFolder "$SCORE"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "run_damaged $case: passed"
