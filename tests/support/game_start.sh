# Sourced by the scripts that run the real binary, after game_announces.sh.
# startGame ARGS... starts the binary with ARGS, tracing its start and running
# 16 ms frames (see game_clock.sh), its error stream in err.txt and its process
# id in `game`, stopped when the script ends (and continued, should the script
# have held it still with SIGSTOP, so that it can end); it waits for the menus
# and sets `window` and the window's geometry (WIDTH, HEIGHT).
startGame() {
  FRELMORY_TRACE_START=1 FRELMORY_FRAME_MS=16 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    "$binary" "$@" >out.txt 2>err.txt &
  game=$!
  trap 'kill "$game" 2>/dev/null; kill -CONT "$game" 2>/dev/null; wait "$game" 2>/dev/null; rm -rf "$folder"' EXIT
  awaitAnnounced "$game" "state menus"
  window=$(xdotool search --name '^Frelmory$' | head -1)
  [ -n "$window" ] || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}
