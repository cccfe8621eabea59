#!/bin/bash
# Starts the program: run-program.sh <program> [arguments...]. With a display (DISPLAY set) the
# program simply takes its place. Without one it runs in a virtual X server (Xvfb) of its own with
# OpenGL, whose display number is printed first, so `make run` works on a headless machine too; the
# script ends with the program's exit code and stops the X server. Ctrl+C or SIGTERM ends the
# program as closing its window does, also during the questions of its start (a second one ends it
# at once).
set -euo pipefail
program="$1"
shift
if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

# The virtual screen is 1920 x 1080, or larger where a window size given as the first two arguments
# needs more (a portrait window of 720 x 1280, say), up to 4096 on a side: the program makes a larger
# window as large as the screen.
screen_width=1920
screen_height=1080
largest_side=4096
if [[ "${1:-}" =~ ^[0-9]{1,5}$ && "${2:-}" =~ ^[0-9]{1,5}$ ]]; then
  (( 10#$1 > screen_width )) && screen_width=$(( 10#$1 < largest_side ? 10#$1 : largest_side ))
  (( 10#$2 > screen_height )) && screen_height=$(( 10#$2 < largest_side ? 10#$2 : largest_side ))
fi

# Xvfb picks a free display number itself and writes it once it accepts connections. Its own
# messages (keyboard map warnings) are of no use here.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 "${screen_width}x${screen_height}x24" +extension GLX -nolisten tcp -noreset 2>/dev/null; }
xvfb_pid=$XVFB_PID
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
if ! read -r -t 30 number <&"${XVFB[0]}"; then
  echo "run-program.sh: the virtual X server (Xvfb) did not start" >&2
  exit 1
fi
display=":$number"
echo "No display: $program runs in a virtual X server (Xvfb) on display $display."
echo "  Screenshot: xwd -display $display -root -silent | convert xwd:- screenshot.png"
echo "  Stop: Ctrl+C here, or kill $$"

# The virtual server has no graphics card: the program draws with the software renderer, whose
# helper threads all wake for each batch of drawing, a dozen times in each frame, however small the
# frame (a clock's second on a still page). Drawing in the program's own thread keeps a still page
# cheap; a frame of the whole window takes longer (about 0.1 s at 1280 x 720). A thread count set
# in the environment stays.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
DISPLAY=$display "$program" "$@" &
program_pid=$!
trap 'kill -TERM "$program_pid" 2>/dev/null || true' INT TERM HUP
status=0
wait "$program_pid" || status=$?
# A trapped signal ends the wait early: wait on until the program has ended.
while kill -0 "$program_pid" 2>/dev/null; do
  status=0
  wait "$program_pid" || status=$?
done
exit "$status"
