# Sourced by the scripts that run the real binary with FRELMORY_TRACE_START
# and FRELMORY_FRAME_MS set, its error stream in err.txt and its process id in
# `game`: the game then announces its own clock before each frame's update
# ("frelmory: clock 1234 ms"), and a script times its input by that clock,
# which a busy machine slows down but cannot make skip a moment.
#
# clockNow prints the game's clock in milliseconds as its last frame announced
# it (read from the end of the stream, which grows by a line a frame).
clockNow() {
  local last
  last=$(tail -c 512 err.txt | grep -a -o '^frelmory: clock [0-9]*' | tail -n 1)
  echo "${last#frelmory: clock }"
}
# untilClock MS waits until the game's clock has reached MS, and fails
# (through the caller's fail) when the game ends first.
untilClock() {
  local now
  while :; do
    now=$(clockNow)
    [ -n "$now" ] && [ "$now" -ge "$1" ] && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended before its clock reached $1 ms"
    sleep 0.02
  done
}
# during MS waits for MS milliseconds of the game's clock from now.
during() { untilClock $(($(clockNow) + $1)); }
# Follows the game's error stream from where followFrom opened it, a line at a
# time and without starting a process for each look, so a script acts within a
# frame or two of a line: followLines TEXT MS returns 0 at the line announcing
# TEXT and 1 at the first clock line at or past MS, and fails (through the
# caller's fail) when the game ends first. An empty TEXT waits for the clock.
followFrom() { exec 3<err.txt; }
followLines() {
  local line partial=
  while :; do
    while IFS= read -r line <&3; do
      line=$partial$line
      partial=
      [ -n "$1" ] && [ "$line" = "frelmory: $1" ] && return 0
      case $line in
      "frelmory: clock "*) [ "${line//[^0-9]/}" -lt "$2" ] || return 1 ;;
      esac
    done
    partial+=$line # the start of a line still being written
    kill -0 "$game" 2>/dev/null || fail "the game ended before ${1:+\"$1\" or }its clock reached $2 ms"
    sleep 0.005
  done
}
