#!/usr/bin/env bash
# The game's start on a wide X screen with a window manager, with a screenshot of each
# step for a person to look at: the main menu in a window (the game's title and
# pointer), Alt+Enter to full screen over the whole wide screen, back to a window, the
# close request's question, and its Quit ending the game.
#
#   xvfb-run -s "-screen 0 1280x800x24" env VELMORA=build/release/velmora \
#       XCLOSE=build/release/tools/xclose XPEEK=build/release/tools/xpeek \
#       SHOTS=shots bash tests/game/core/startup-shots.sh
#
# Environment as for x-steps.sh; SHOTS: the folder for the screenshots (ImageMagick's
# import of the whole screen); WM: the window manager run on the display while the game
# runs, as on a player's desktop, where it is what makes a window full screen (default
# openbox, which tools/install-deps installs; empty: none, for a display that has one
# already). Each step waits for the game's report of its state (x-steps.sh: the
# display's mode and switches, the question, the frame that shows them); the screenshot
# follows. Exit codes as for x-steps.sh; 2 when the window manager is missing or did not
# start.

RUN="start-up shots"
SHOTS=${SHOTS:?a folder for the screenshots}
source "$(dirname "${BASH_SOURCE[0]}")/x-steps.sh"
mkdir -p "$SHOTS"

start_window_manager "$SHOTS/window-manager.log"

step=1 # the main menu, in a window, with the game's pointer over it
start_game
move_pointer 400 300
wait_shown 'top=scripts/windows/wndmainmenu\.lua .* display=window '
[[ $state =~ \ switches=([0-9]+)\  ]] || fail "no display switches in: $state"
switches=${BASH_REMATCH[1]}
shot windowed

step=2 # Alt+Enter: full screen, the picture drawn over the whole screen
xdotool windowfocus --sync "$window"
xdotool key alt+Return
wait_shown " display=full switches=$((switches + 1)) "
shot fullscreen

step=3 # Alt+Enter again: back in a window
xdotool key alt+Return
wait_shown " display=window switches=$((switches + 2)) "
shot windowed-again

step=4 # the close request asks first
"$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
wait_shown 'top=scripts/windows/wndquitverify\.lua .*button:btnQuitYes='
shot question

step=5 # Quit ends the game
point_at btnQuitYes
shot quit
xdotool click 1
end_with_game
