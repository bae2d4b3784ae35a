#!/usr/bin/env bash
# A walk through the window toolkit's demonstration menu as a person would take it, with X events
# injected by xdotool: hover and press Ask, answer the confirm dialog with Enter, open
# the guest card, type a name and paste another over it, drag the volume slider, pick a
# toggle and a radio button, close the card with Enter and quit from the menu. Each step
# waits for the game's report of its state (x-steps.sh): the dialogs, the buttons' looks
# (lit, sunk, switched on) and, through VELMORA_STATE_TEXTS, the menu's title, the card's
# status line, its name field and its volume slider; buttons are found where it places
# them. Once the screen has shown that state, what the step is about (a button lit or
# sunk, a changed title or status line, a dragged knob) is looked at on the screen, once.
#
# Run it on an X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   the game executable
#   CONTENT   the demonstration's content folder (test-content/demomenu of the build)
#   XPEEK     tools/xpeek of the same build
#   PATIENCE  seconds that each step may take to show (default 120); the waits only bound
#             a failing run, so they are generous for slow, busy machines
#   SHOTS     optional: a folder for a screenshot after each step (ImageMagick's import)
# Exit code: 0 when every step showed on the screen and the game ended with exit code 0;
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time).

RUN="menu walkthrough"
SHOTS=${SHOTS:-}
# Its pictures (shot, x-steps.sh) are of the game's window, a moment after each step.
SHOT_WINDOW=game
SHOT_SETTLE=0.3
source "$(dirname "${BASH_SOURCE[0]}")/x-steps.sh"
export VELMORA_STATE_TEXTS="title status guestname volume"

# Fails unless the rectangle (X Y W H) looks otherwise than the fingerprint given now.
expect_changed()
{
    [ "$(peek "$1" "$2" "$3" "$4")" != "$5" ] || fail "$6: nothing changed at $1,$2 ${3}x$4"
}

# Places in the menu (800 x 600) and its dialogs.
title=(100 76 600 56)         # the menu's title line
ask=(300 270 30 16)           # the left part of the Ask button's face, clear of its label
field=(304 154 292 32)        # the name field
dragged=(460 218 16 24)       # where the dragged volume knob comes to rest
status=(160 428 480 30)       # the guest card's status line

menu='demomenu\.lua .*button:btnAsk='
card='demosettings\.lua .*button:ok='

step=1 # the menu shows
start_game
wait_shown "$menu"
xdotool windowfocus "$window"
menuTitle=$(peek "${title[@]}")
shot menu

step=2 # the pointer over Ask lights it up
rest_pointer 20 20
before=$(peek "${ask[@]}")
# shellcheck disable=SC2046 # two numbers
move_pointer $(button_at btnAsk)
wait_shown ' button:btnAsk=[0-9]+,[0-9]+:over'
expect_changed "${ask[@]}" "$before" "Ask lit"
shot hover

step=3 # pressed, it sinks
before=$(peek "${ask[@]}")
xdotool mousedown 1
wait_shown ' button:btnAsk=[0-9]+,[0-9]+:down'
expect_changed "${ask[@]}" "$before" "Ask pressed"
shot pressed

step=4 # released, it opens the confirm dialog
xdotool mouseup 1
wait_state 'democonfirm\.lua .*button:yes='
shot confirm

step=5 # Enter answers yes: the dialog goes and the title tells the answer
xdotool key Return
wait_shown "$menu.* text:title=\"Answer: yes\""
expect_changed "${title[@]}" "$menuTitle" "the title"
answeredTitle=$(peek "${title[@]}")
shot answered

step=6 # Guest card opens the second dialog, with the name field focused
press btnGuest
wait_shown "$card"
shot guestcard

step=7 # a click in the field and a typed name; the status line greets it
before=$(peek "${status[@]}")
xdotool mousemove --window "$window" 450 170 click 1 type --delay 60 'Mia'
wait_shown "$card.* text:status=\"Welcome, Mia\.\" text:guestname=\"Mia\""
expect_changed "${status[@]}" "$before" "the greeting"
shot typed

step=8 # a pasted name replaces it, its tab dropped
before=$(peek "${field[@]}")
printf 'Sana\tYumi' | xclip -selection clipboard -i
await clipboard_holds $'Sana\tYumi'
xdotool key ctrl+v
wait_shown "$card.* text:guestname=\"SanaYumi\""
expect_changed "${field[@]}" "$before" "the pasted name"
shot pasted

step=9 # the volume knob dragged to the right
before=$(peek "${dragged[@]}")
xdotool mousemove --window "$window" 314 230 mousedown 1 \
    mousemove --window "$window" 360 232 mousemove --window "$window" 420 232 \
    mousemove --window "$window" 470 232
wait_shown "$card.* text:status=\"Volume: adjusting\.\.\.\" .* value:volume=0\.[4-9]"
expect_changed "${dragged[@]}" "$before" "the knob"
shot dragging

step=10 # released, the status line says so
before=$(peek "${status[@]}")
xdotool mouseup 1
wait_shown "$card.* text:status=\"Volume set\.\""
expect_changed "${status[@]}" "$before" "the volume's status"
shot released

step=11 # soft music on
before=$(peek "${status[@]}")
press music
wait_shown "$card.* button:music=[0-9]+,[0-9]+(:over)?:on .* text:status=\"Soft music on\.\""
expect_changed "${status[@]}" "$before" "the music's status"
shot music

step=12 # another scent
before=$(peek "${status[@]}")
press eucalyptus
wait_shown "$card.* button:eucalyptus=[0-9]+,[0-9]+(:over)?:on .* text:status=\"Scent: [^\"]*Eucalyptus\.\""
expect_changed "${status[@]}" "$before" "the scent's status"
shot scent

step=13 # Enter presses OK: the card goes and the title shows what was entered
xdotool key Return
wait_shown "$menu.* text:title=\"SanaYumi: [^\"]*Eucalyptus, soft music\""
expect_changed "${title[@]}" "$answeredTitle" "the title"
shot welcome

step=14 # Quit ends the program with exit code 0
point_at btnQuit
shot quit
xdotool click 1
end_with_game
