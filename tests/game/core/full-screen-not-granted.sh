#!/usr/bin/env bash
# Alt+Enter where no window manager makes the window full screen (a bare X server): the
# game stays in its window and keeps showing the whole picture there, and the pointer
# still reaches the buttons where they are drawn: Quit ends the game. Each step waits for
# the game's report of its state (x-steps.sh: the display's mode and its switches, the
# frame that shows them, Quit lit under the pointer); the picture is looked at once the
# screen shows the state.
#
# Run it on an X display with no window manager, larger than the game's window (the
# process test runs it under xvfb-run). Environment as for close-and-quit.sh, and:
#   GAMELOG   the game's log file, where the display notes the mode it runs in
# Exit code: 0 when the game ended with exit code 0 after the Quit; 10 + the step that
# failed; 100 + the game's exit code when it ended otherwise (200 when it did not end in
# time).

RUN="full screen not granted"
GAMELOG=${GAMELOG:?the log file of the game}
source "$(dirname "${BASH_SOURCE[0]}")/x-steps.sh"

quit=(400 437) # the middle of the main menu's Quit button, where it is drawn
note="the window system did not make the window full screen"
menu='top=scripts/windows/wndmainmenu\.lua .*button:btnQuit='

step=1 # the main menu, in a window, on the screen
start_game
wait_shown "$menu"
[[ $state =~ \ display=window\ switches=([0-9]+)\  ]] || fail "no display in: $state"
switches=${BASH_REMATCH[1]}
# The menu's top strip across the whole width (its bubbles never rise that far).
before=$(peek 0 0 800 60)

step=2 # Alt+Enter: the display is switched again, and stays a window, with a note
xdotool windowfocus --sync "$window"
xdotool key alt+Return
wait_shown " display=window switches=$((switches + 1)) "
grep -q "$note" "$GAMELOG" || fail "the log does not say that full screen was not granted"

step=3 # the window keeps its size and the whole picture
size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[ "$size" = 800x600 ] || fail "the window is $size"
[ "$(peek 0 0 800 60)" = "$before" ] || fail "the picture in the window changed"

step=4 # the pointer finds Quit where it is drawn; it ends the game with exit code 0
move_pointer "${quit[@]}"
wait_current ' button:btnQuit=[0-9]+,[0-9]+:over'
xdotool click 1
end_with_game
