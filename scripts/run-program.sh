#!/bin/bash
# Starts the program; on a machine without a display (no DISPLAY set) it runs in a virtual X
# server (Xvfb) with OpenGL, so `make run` works headless too.
set -e
program="$1"
shift
if [ -n "$DISPLAY" ]; then
  exec "$program" "$@"
fi
echo "No display: starting $program in a virtual X server (Xvfb)."
exec xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX -nolisten tcp" "$program" "$@"
