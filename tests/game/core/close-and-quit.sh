#!/usr/bin/env bash
# Closes the game's window the way a window manager's close button does and answers the
# game's question with its "quit" button: the game asks before it ends. Each step waits
# for the game's report of its state (x-steps.sh).
#
# Run it on an X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   the game executable
#   XCLOSE    tools/xclose of the same build
#   PATIENCE  seconds that each step may take to show (default 120)
# Exit code: 0 when the game ended with exit code 0 after the answer; 10 + the step that
# never showed; 100 + the game's exit code when it ended otherwise (200 when it did not
# end in time).

RUN="close and quit"
source "$(dirname "${BASH_SOURCE[0]}")/x-steps.sh"

menu='top=scripts/windows/wndmainmenu\.lua .*button:btnPlay='
question='top=scripts/windows/wndquitverify\.lua .*button:btnQuitYes='

step=1 # the main menu shows
start_game
wait_state "$menu"

step=2 # the close request asks the question
"$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
wait_state "$question"

step=3 # "quit" ends the game with exit code 0
press btnQuitYes
end_with_game
