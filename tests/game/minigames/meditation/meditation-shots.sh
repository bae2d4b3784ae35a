#!/bin/bash
# The meditation in the game's real window, played by its player (tools/windowplayer), for
# a look at it: started by the developer start at the tier given (default 2), pictures
# taken after the player's 5th and 10th clicks and of the results. Run under an X server
# of its own, e.g.:
#   xvfb-run -a -s '-screen 0 800x600x24' tests/game/minigames/meditation/meditation-shots.sh \
#       build/release SHOTS-FOLDER [TIER]
# The build folder holds the windowplayer tool and the game's content. Each step waits for
# the player's own lines, never for pixels.

BUILD=$(cd "$1" && pwd)
SHOTS=$(mkdir -p "$2" && cd "$2" && pwd)
TIER=${3:-2}
RUN="meditation shots"
VELMORA="$BUILD/tools/windowplayer"
XPEEK="$BUILD/tools/xpeek"
CONTENT="$BUILD"
SETTINGS="activity=MeditationMiniGame&number=$TIER"
# SLOW=1: the player acts once every two seconds (the storm clouds stay longer in view).
GAME_PREFIX="${SLOW:+--slow }--day MeditationMiniGame:$TIER --"
# Its pictures are taken as soon as the player says (no settling: shot, x-steps.sh).
SHOT_SETTLE=0
source "$(dirname "${BASH_SOURCE[0]}")/../../core/x-steps.sh"

start_window_manager
step=1 # the minigame starts: the ready message, then the play
start_game
step=2
wait_state 'player: MeditationMiniGame: click 5$'
shot play-5-clicks
step=3
wait_state 'player: MeditationMiniGame: click 10$'
shot play-10-clicks
step=4
wait_state 'player: MeditationMiniGame tier'
sleep 1.5 # the results window's own entrance
shot results
kill "$game" 2> /dev/null
echo "$RUN: $state"
