#!/usr/bin/env bash
# The flow test minigame played by its player in the real game window (flowplayer on the
# flow test's content, flow/assets), started as a developer starts it
# ("options=activity=FlowMiniGame&number=1"): the loading window opens over the test
# menu, the player answers the story and presses the game until the expert mark ends
# the play, and says what it came to; the results show the same score; their OK fades
# back to the menu, whose Quit ends the game. Each step waits for the game's own report
# of its state and the player's lines (x-steps.sh) and presses buttons where that report
# places them.
#
# Run it on an X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   flowplayer of the build
#   CONTENT   the flow test's content folder (test-content/flow of the build)
#   PATIENCE  seconds that each step may take to show (default 120)
# Exit code: 0 when every step showed and the game ended with exit code 0; 10 + the step
# whose result never showed; 100 + the game's exit code when it ended otherwise (200
# when it did not end in time).

RUN="flow player"
SETTINGS="activity=FlowMiniGame&number=1"
source "$(dirname "${BASH_SOURCE[0]}")/../x-steps.sh"

step=1 # the developer start opens the minigame over the test menu
start_game
wait_state 'activity=FlowMiniGame phase=start '

step=2 # the player plays it to its results and says what it came to
wait_state '^player: FlowMiniGame: '
[[ $state == "player: FlowMiniGame: finished, score 20 (goal 5, expert 20), rank 3" ]] ||
    fail "the player's result: $state"
wait_current 'activity=FlowMiniGame phase=results .*button:btnOk='

step=3 # OK fades back to the menu
press btnOk
wait_state 'activity=- phase=- .*button:btnQuit='

step=4 # Quit ends the game
press btnQuit
end_with_game
