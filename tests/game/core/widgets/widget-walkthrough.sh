#!/usr/bin/env bash
# A walk through the widget showcase (showcase/assets/scripts/windows/wndwidgets.lua) in the real
# game window, with X events injected by xdotool: the pictures enter and loop and the
# story is typed out, the pointer rolls over the Hello button and out again, presses and
# releases it, the name entry is clicked (its initial text goes) and a name typed (which
# shows OK), and OK closes the window, which ends the game. Each step waits for the
# game's report of its state (x-steps.sh): the buttons shown and their looks, and through
# VELMORA_STATE_TEXTS what the story's typewriter shows and the name entry holds; once
# the screen has shown that state, the look of the Hello button is checked on it once.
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
export VELMORA_STATE_TEXTS="txtStory name"

# Where the showcase puts its widgets (the window is 800x600 at the screen's origin).
HELLO_X=220
HELLO_Y=458
AWAY_X=400
AWAY_Y=570
NAME_X=400
NAME_Y=321
hello=(130 430 180 56) # the Hello button, as it grows when lit

# Fails unless the Hello button looks otherwise than the fingerprint given now.
expect_hello_changed()
{
    [ "$(peek "${hello[@]}")" != "$1" ] || fail "the Hello button did not change: $2"
}

at_rest=' button:btnHello=[0-9]+,[0-9]+( |$)'

step=1
start_game
wait_state 'button:btnHello='
[[ $state != *" button:btnOk="* ]] || fail "OK shows before a name was typed: $state"
xdotool windowfocus "$window"
rest_pointer $AWAY_X $AWAY_Y
shot enter

step=2 # the story typed out to its last letter
wait_shown 'text:txtStory="[^"]* visitor\."'
shot loop-and-typing

step=3 # the pointer on Hello lights it
before=$(peek "${hello[@]}")
move_pointer $HELLO_X $HELLO_Y
wait_shown ' button:btnHello=[0-9]+,[0-9]+:over'
expect_hello_changed "$before" "rolled over"
shot roll-over

step=4 # and off it, it goes back
over=$(peek "${hello[@]}")
move_pointer $AWAY_X $AWAY_Y
wait_shown "$at_rest"
expect_hello_changed "$over" "rolled out"
shot roll-out

step=5 # pressed, it sinks; released on it, it is lit again
move_pointer $HELLO_X $HELLO_Y
wait_shown ' button:btnHello=[0-9]+,[0-9]+:over'
over=$(peek "${hello[@]}")
xdotool mousedown 1
wait_shown ' button:btnHello=[0-9]+,[0-9]+:down'
expect_hello_changed "$over" "pressed"
shot pressed
xdotool mouseup 1
wait_shown ' button:btnHello=[0-9]+,[0-9]+:over'

step=6
# A click on the entry takes the keys back from the dialog and its initial text away.
xdotool mousemove --window "$window" $NAME_X $NAME_Y click 1
xdotool type --delay 150 "Mia"
wait_shown 'button:btnOk=.* text:name="Mia"'
shot name-shows-ok

step=7
point_at btnOk
shot ok-rolled-over
xdotool click 1
end_with_game
