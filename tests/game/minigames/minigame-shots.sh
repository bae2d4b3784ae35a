#!/usr/bin/env bash
# A minigame in the game's real window, launched as a player launches it and played by its
# own player (tools/windowplayer), with screenshots of what the player sees: the level
# selector whose side bar shows the minigame's button, its start, its play a few times
# over, its results, and the selector again after OK. The player's record is made first
# (tools/recordmaker) with every minigame unlocked and WON days won, which gives the tier
# the selector starts.
#
# Each step waits for the game's report of its state and the player's lines (x-steps.sh);
# the play's screenshots are taken SPACING seconds apart while the play runs.
# Run it on an X display (xvfb-run -s "-screen 0 800x600x24"). Environment:
#   VELMORA     tools/windowplayer of the build
#   RECORDMAKER tools/recordmaker of the same build
#   XCLOSE      tools/xclose of the same build
#   CONTENT     the game's content folder (the build folder)
#   MINIGAME    the minigame's catalogue key and its bar button (Mixer, Sandalwood)
#   WON         days won on the record (default 0)
#   SHOTS       optional: the folder for the screenshots (ImageMagick's import)
#   PREFIX      optional: the start of each screenshot's name
#   SPACING     seconds between the play's screenshots (default 8)
#   SLOW        1: the player acts only every 2 s of game time (default: every update)
# The game's data folder is the environment's XDG_DATA_HOME (made empty here).
# Exit code: 0 when every step showed and the game ended with exit code 0; 10 + the step
# whose result never showed; 100 + the game's exit code when it ended otherwise.

RUN="minigame shots"
SHOTS=${SHOTS:-}
PLAYER=Mira
SPACING=${SPACING:-8}
SHOT_PREFIX=${PREFIX:-} # shot (x-steps.sh)
source "$(dirname "${BASH_SOURCE[0]}")/../core/x-steps.sh"

menu='top=scripts/windows/wndmainmenu\.lua .*button:btnPlay='
selector="activity=- .*button:$MINIGAME="

step=1 # a record with the minigames unlocked
rm -rf "${XDG_DATA_HOME:?}"/*
"$RECORDMAKER" --data "$XDG_DATA_HOME" --player Mira --won "${WON:-0}" --minigames 3 \
    --content "$CONTENT" > /dev/null || fail "recordmaker failed"

step=2 # the main menu, then Play: the selector with the minigame's button in its side bar
GAME_PREFIX="--minigame $MINIGAME ${SLOW:+--slow} --"
start_game
xdotool windowfocus "$window"
wait_state "$menu"
press btnPlay
wait_state "$selector"
wait_current "$selector"
shot selector

step=3 # the button starts the minigame; its player plays it
press "$MINIGAME"
wait_state 'phase=(tutorial|play) '
shot start
end=$((SECONDS + PATIENCE * 10))
n=1
until grep -q "^player: $MINIGAME: " "$report"; do
    kill -0 "$game" 2> /dev/null || fail "the game ended during the play"
    [ $SECONDS -lt $end ] || fail "the play never ended"
    sleep "$SPACING"
    grep -q "^player: $MINIGAME: " "$report" && break
    shot "play-$n"
    n=$((n + 1))
done

step=4 # the results
wait_state "^player: $MINIGAME: finished, "
wait_current 'phase=results .*button:btnOk='
shot results
grep "^player: $MINIGAME: " "$report"

step=5 # OK leads back to the selector
press btnOk
wait_state "$selector"
wait_current "$selector"
shot selector-after

step=6
"$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
wait_state 'top=scripts/windows/wndquitverify\.lua .*button:btnQuitYes='
press btnQuitYes
end_with_game
