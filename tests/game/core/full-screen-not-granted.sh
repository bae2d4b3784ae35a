#!/usr/bin/env bash
# Alt+Enter where no window manager makes the window full screen (a bare X server): the
# game stays in its window and keeps showing the whole picture there, and the pointer
# still reaches the buttons where they are drawn: Quit ends the game.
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

quit=(400 437) # the middle of the main menu's Quit button
note="the window system did not make the window full screen"

step=1 # the main menu, in a window
start_game
wait_state 'top=scripts/windows/wndmainmenu\.lua .*button:btnQuit='
sleep 0.5 # its first frames
# The menu's top strip across the whole width (its bubbles never rise that far).
before=$(peek 0 0 800 60)

step=2 # Alt+Enter: the display notes that full screen was not granted
xdotool windowfocus "$window"
sleep 0.3
xdotool key alt+Return
end=$((SECONDS + PATIENCE))
until grep -q "$note" "$GAMELOG" 2> /dev/null; do
    kill -0 "$game" 2> /dev/null || fail "the game ended"
    [ $SECONDS -lt $end ] || fail "the log never said that full screen was not granted"
    sleep 0.1
done

step=3 # the window keeps its size and the whole picture
sleep 0.5 # the frames after the change
size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[ "$size" = 800x600 ] || fail "the window is $size"
[ "$(peek 0 0 800 60)" = "$before" ] || fail "the picture in the window changed"

step=4 # the pointer finds Quit where it is drawn; it ends the game with exit code 0
xdotool mousemove --window "$window" "${quit[@]}" click 1
end_with_game
