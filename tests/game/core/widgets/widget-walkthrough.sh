#!/usr/bin/env bash
# A walk through the widget showcase (showcase/assets/scripts/windows/wndwidgets.lua) in the real
# game window, with X events injected by xdotool: the pictures enter and loop and the
# story is typed out, the pointer rolls over the Hello button and out again, presses and
# releases it, the name entry is clicked (its initial text goes) and a name typed (which
# shows OK), and OK closes the window, which ends the game. Whether OK shows, and where,
# comes from the game's report of its state (x-steps.sh); the look of the widgets is
# watched on the screen.
#
# Run it on an X display. Environment:
#   VELMORA   the game executable
#   CONTENT   the showcase's content folder (test-content/widgets of the build)
#   XPEEK     tools/xpeek of the same build
#   PATIENCE  seconds that each step may take to show (default 120)
#   SHOTS     optional: a folder for a screenshot after each step (ImageMagick's import)
# Exit code: 0 when every step showed on the screen and the game ended with exit code 0;
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time).

RUN="widget walkthrough"
SHOTS=${SHOTS:-}
source "$(dirname "${BASH_SOURCE[0]}")/../x-steps.sh"

shot()
{
    [ -n "$SHOTS" ] && import -window root "$SHOTS/$(printf '%02d' "$step")-$1.png"
    return 0
}

# Where the showcase puts its widgets (the window is 800x600 at the screen's origin).
HELLO_X=220
HELLO_Y=458
AWAY_X=400
AWAY_Y=570
NAME_X=400
NAME_Y=321

step=1
start_game
wait_state 'button:btnHello='
[[ $state != *" button:btnOk="* ]] || fail "OK shows before a name was typed: $state"
xdotool windowfocus "$window"
xdotool mousemove --window "$window" $AWAY_X $AWAY_Y
shot enter

step=2
# The story's last letters (its second line) appear once the typing is done.
story=$(peek 190 252 420 30)
wait_change 190 252 420 30 "$story"
sleep 3
shot loop-and-typing

step=3
hello=$(peek 130 430 180 56)
xdotool mousemove --window "$window" $HELLO_X $HELLO_Y
wait_change 130 430 180 56 "$hello"
sleep 0.5
shot roll-over

step=4
over=$(peek 130 430 180 56)
xdotool mousemove --window "$window" $AWAY_X $AWAY_Y
wait_change 130 430 180 56 "$over"
sleep 0.5
shot roll-out

step=5
xdotool mousemove --window "$window" $HELLO_X $HELLO_Y
sleep 0.5
over=$(peek 130 430 180 56)
xdotool mousedown 1
wait_change 130 430 180 56 "$over"
shot pressed
xdotool mouseup 1
sleep 0.5

step=6
# A click on the entry takes the keys back from the dialog and its initial text away.
xdotool mousemove --window "$window" $NAME_X $NAME_Y click 1
xdotool type --delay 150 "Mia"
wait_state 'button:btnOk='
sleep 0.5
shot name-shows-ok

step=7
# shellcheck disable=SC2046 # two numbers
xdotool mousemove --window "$window" $(button_at btnOk)
sleep 0.5
shot ok-rolled-over
xdotool click 1
end_with_game
