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

# What the game saves with the default options but the field of view and,
# when given, the smoothing.
savedWithFov() {
  expectBytes "$OPTIONS" '%s\n' '--fullscreen off' '--wsize 640 480' '--music 80' '--sfxs 100' \
    '--menu-input data/Config/Input/KWEP_MENU_INPUT_STANDARD.cfg' \
    '--game-input data/Config/Input/KWEP_GAME_INPUT_STANDARD.cfg' '--auto-pause 0' '--sensitivity 0.5' \
    "--fov $1" '--revY off' '--fps off' '--tilt 4' "--smooth ${2:-on}" ''
}

# The text as UTF-16 in the order (LE or BE), with its byte-order mark when
# the third argument is "marked".
utf16() {
  if [ "${3:-}" = marked ]; then
    if [ "$2" = LE ]; then printf '\377\376'; else printf '\376\377'; fi
  fi
  printf -- "$1" | iconv -f UTF-8 -t "UTF-16$2"
}

# The file's permission bits are these.
expectMode() {
  [ "$(stat -c %a "$1")" = "$2" ] || fail "$1 is mode $(stat -c %a "$1"), not $2"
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
    # Re-saved by an editor as UTF-16 with its byte-order mark, with a
    # character beyond plain ASCII ones: no text the game reads. Damaged the
    # same way a second time, the copies already kept are taken for it.
    withData
    utf16 '--fov 30 \303\251\n' LE marked >"$OPTIONS"
    utf16 'HIGH_SCORE == 950000 \303\251\n' LE marked >"$SCORE"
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
  near-forms)
    # The high score written as a player or an editor may write it, and the
    # options re-saved as UTF-16 in each order, marked or not: both are read,
    # said to be in another form and saved back in the game's form, with no
    # copy kept and the high score never lowered.
    withData
    forms=('HIGH_SCORE 999999\n' 'HIGH_SCORE=999999\n' 'HIGH_SCORE = 999999\n' 'high_score == 999999\n')
    orders=('LE marked' 'BE marked' 'LE' 'BE')
    for run in 0 1 2 3; do
      printf -- "${forms[$run]}" >"$SCORE"
      # shellcheck disable=SC2086
      utf16 '--smooth off\r\n--fov 30\r\n' ${orders[$run]} >"$OPTIONS"
      runToMenus
      said "The high-score file \"$SCORE\": holds the high score 999999 in another form than the game's"
      said "Options file \"$OPTIONS\": is UTF-16 text, as an editor may save it: its options are read"
      notSaid 'damaged'
      notSaid 'Configuration file'
      expectBytes "$SCORE" 'HIGH_SCORE == 999999\n'
      savedWithFov 30 off
      expectFolder "$OPTIONS" "$SCORE"
    done
    ;;
  utf16-score)
    # The high-score file re-saved as UTF-16 in each order, marked or not.
    withData
    for order in 'LE marked' 'BE marked' 'LE' 'BE'; do
      # shellcheck disable=SC2086
      utf16 'HIGH_SCORE == 999999\r\n' $order >"$SCORE"
      runToMenus --fov 35
      said "The high-score file \"$SCORE\": holds the high score 999999 in another form than the game's (UTF-16 text)"
      notSaid 'damaged'
      expectBytes "$SCORE" 'HIGH_SCORE == 999999\n'
      savedWithFov 35
      expectFolder "$OPTIONS" "$SCORE"
    done
    ;;
  copy-link)
    # The copy's first name already leads to the damaged file: a symbolic
    # link for the options, a hard link for the high score. Neither is taken
    # for the copy; the damage is kept under the next name.
    withData
    head -c 512 /dev/zero >"$OPTIONS"
    head -c 40 /dev/zero >"$SCORE"
    ln -s "$OPTIONS" "$OPTIONS.damaged"
    ln "$SCORE" "$SCORE.damaged"
    runToMenus --fov 30
    said "a copy of the file is kept as \"$OPTIONS.damaged-2\""
    said "keeps a copy of the file as \"$SCORE.damaged-2\""
    savedWithFov 30
    expectBytes "$SCORE" 'HIGH_SCORE == 887395\n'
    cmp -s "$OPTIONS.damaged-2" <(head -c 512 /dev/zero) || fail "the options copy does not hold the damage"
    cmp -s "$SCORE.damaged-2" <(head -c 40 /dev/zero) || fail "the high-score copy does not hold the damage"
    [ "$(readlink "$OPTIONS.damaged")" = "$OPTIONS" ] || fail "the link changed"
    cmp -s "$SCORE.damaged" <(head -c 40 /dev/zero) || fail "the hard link's bytes changed"
    expectFolder "$OPTIONS" "$OPTIONS.damaged" "$OPTIONS.damaged-2" "$SCORE" "$SCORE.damaged" "$SCORE.damaged-2"
    ;;
  private-copy)
    # Files only their owner may read keep copies only their owner may read.
    withData
    head -c 512 /dev/zero >"$OPTIONS"
    head -c 40 /dev/zero >"$SCORE"
    chmod 600 "$OPTIONS" "$SCORE"
    runToMenus --fov 30
    said "as \"$OPTIONS.damaged\""
    said "as \"$SCORE.damaged\""
    for file in "$OPTIONS" "$OPTIONS.damaged" "$SCORE" "$SCORE.damaged"; do
      expectMode "$file" 600
    done
    savedWithFov 30
    expectBytes "$SCORE" 'HIGH_SCORE == 887395\n'
    cmp -s "$OPTIONS.damaged" <(head -c 512 /dev/zero) || fail "the options copy does not hold the damage"
    cmp -s "$SCORE.damaged" <(head -c 40 /dev/zero) || fail "the high-score copy does not hold the damage"
    expectFolder "$OPTIONS" "$OPTIONS.damaged" "$SCORE" "$SCORE.damaged"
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
