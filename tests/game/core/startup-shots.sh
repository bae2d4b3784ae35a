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
# already). Exit codes as for x-steps.sh; 2 when the window manager is missing or did
# not start.

RUN="start-up shots"
SHOTS=${SHOTS:?a folder for the screenshots}
source "$(dirname "${BASH_SOURCE[0]}")/x-steps.sh"
mkdir -p "$SHOTS"

start_window_manager "$SHOTS/window-manager.log"

shot()
{
    sleep 0.5 # the frame after the change that was waited for
    import -window root "$SHOTS/$(printf %02d "$step")-$1.png"
}

question=(186 206 30 30) # inside the question's panel
quit=(295 350)           # the middle of the question's "quit" button

step=1 # the main menu, in a window, with the game's pointer over it
start_game
xdotool mousemove --window "$window" 400 300
shot windowed

step=2 # Alt+Enter: full screen, the picture drawn over the whole screen
before=$(peek 0 0 800 600)
xdotool windowfocus "$window"
sleep 0.3
xdotool key alt+Return
wait_change 0 0 800 600 "$before"
shot fullscreen

step=3 # Alt+Enter again: back in a window
before=$(peek 0 0 800 600)
xdotool key alt+Return
wait_change 0 0 800 600 "$before"
shot windowed-again

step=4 # the close request asks first
before=$(peek "${question[@]}")
"$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
wait_change "${question[@]}" "$before"
shot question

step=5 # Quit ends the game
xdotool mousemove --window "$window" "${quit[@]}"
shot quit
xdotool click 1
end_with_game
