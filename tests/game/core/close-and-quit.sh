#!/usr/bin/env bash
# Closes the game's window the way a window manager's close button does and answers the
# game's question with its "quit" button: the game asks before it ends.
#
# Run it on an X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   the game executable
#   XCLOSE    tools/xclose of the same build
#   XPEEK     tools/xpeek of the same build
#   PATIENCE  seconds that each step may take to show (default 120)
# Exit code: 0 when the game ended with exit code 0 after the answer; 10 + the step that
# never showed; 100 + the game's exit code when it ended otherwise (200 when it did not
# end in time).

RUN="close and quit"
source "$(dirname "${BASH_SOURCE[0]}")/x-steps.sh"

question=(186 206 30 30) # inside the question's panel; the first window's background
quit=(295 350)           # the middle of the question's "quit" button

step=1 # the first window shows
start_game
sleep 0.5
before=$(peek "${question[@]}")

step=2 # the close request asks the question
"$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
wait_change "${question[@]}" "$before"

step=3 # "quit" ends the game with exit code 0
sleep 0.3
xdotool mousemove --window "$window" "${quit[@]}" click 1
end_with_game
