#!/usr/bin/env bash
# The front end's windows in the game's real window, as a player takes them, with X
# events injected by xdotool: the main menu's Options (full screen on and off with the
# check box, the music slider dragged down and OK), High scores, How to play (its three
# pages, a guest's card under the pointer), Credits (rolling), and Quit; started again,
# the options show the music volume as it was set.
#
# Each step waits for the game's report of its state and the front end's lines
# (x-steps.sh, game/shell/ShellReport.h). A window manager runs on the display, as on a
# player's desktop, where it is what makes a window full screen. The display must be
# larger than the game's window and shaped like its screen (4:3, as 1024 x 768), so
# that the full-screen picture fills it, scaled alike along both axes. Run it on such an
# X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   the game executable
#   PATIENCE  seconds that each step may take to show (default 120)
#   SHOTS     optional: a folder for the screenshots (ImageMagick's import)
#   WM        the window manager (default openbox; empty: none, for a display that has one)
# The game's data folder is the environment's (XDG_DATA_HOME): it must start empty.
# Exit code: 0 when every step showed and the game ended with exit code 0 both times;
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time); 2 when the window manager did not start.

RUN="options walkthrough"
SHOTS=${SHOTS:-}
source "$(dirname "${BASH_SOURCE[0]}")/../core/x-steps.sh"
export VELMORA_STATE_TEXTS=musicVolumeSlider

start_window_manager

menu='top=scripts/windows/wndmainmenu\.lua .*button:btnOptions='
options='top=scripts/windows/wndoptions\.lua .*button:btnOK='
opened='^options: sound ([0-9]+) music ([0-9]+) full screen (on|off) '

# The middle of the knob NAME in the options' line taken last, as "X Y".
knob_at()
{
    local token
    token=$(grep -o -E " knob:$1=[0-9]+,[0-9]+" <<< "$state") || fail "no knob $1 in: $state"
    local point=${token#*=}
    echo "${point%,*} ${point#*,}"
}

# press for a full-screen window: the button's place scaled from the game's screen
# (800 x 600) to the window's size.
press_scaled()
{
    await latest_state_matches " fade=0 .*button:$1="
    local x y width height
    read -r x y <<< "$(button_at "$1")"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH
    height=$HEIGHT
    move_pointer $((x * width / 800)) $((y * height / 600))
    wait_current " button:$1=[0-9]+,[0-9]+:over"
    xdotool click 1
}

step=1 # the main menu
start_game
xdotool windowfocus "$window"
wait_state "$menu"
shot main-menu

step=2 # Options: the player's volumes (85 at first), windowed
press btnOptions
wait_state "$opened"
[[ $state =~ ^options:\ sound\ 85\ music\ 85\ full\ screen\ off ]] || fail "opened as: $state"
options_line=$state
wait_current "$options"
shot options

step=3 # the check box: full screen
press checkboxFullscreen
wait_state '^options: full screen on$'
wait_current "$options"
shot options-full-screen

step=4 # the check box again: back in a window
press_scaled checkboxFullscreen
wait_state '^options: full screen off$'
wait_current "$options"

step=5 # the music knob dragged to the left, and OK stores the volumes
state=$options_line
read -r x y <<< "$(knob_at musicVolumeSlider)"
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
for dx in 20 60 100 140; do
    xdotool mousemove --window "$window" $((x - dx)) "$y"
done
wait_current "$options.* value:musicVolumeSlider=0\.[0-7]"
xdotool mouseup 1
wait_current "$options"
shot options-music-down
press btnOK
wait_state '^options: saved sound 85 music ([0-9]+)$'
music=$(sed -E 's/.* music ([0-9]+)$/\1/' <<< "$state")
[ "$music" -lt 85 ] || fail "the music volume stayed at $music"
wait_current "$menu"

step=6 # High scores, and Back
press btnHighScores
wait_state '^high scores: 5 rows'
wait_current 'top=scripts/windows/wndhighscores\.lua .*button:btnBack='
shot high-scores
press btnBack
wait_current "$menu"

step=7 # How to play: the basics, the guests with a card under the pointer, the stations,
# the pastimes
instructions='top=scripts/windows/wndinstructions\.lua .*button:btnStations='
press btnInstructions
wait_state '^instructions: page scripts/windows/howto/basics\.lua$'
wait_current "$instructions"
shot instructions-basics
press btnGuests
wait_state '^instructions: page scripts/windows/howto/guests\.lua$'
wait_current "$instructions.*button:btn_grandma="
# shellcheck disable=SC2046 # two numbers
xdotool mousemove --window "$window" $(button_at btn_grandma)
shot instructions-guests
press btnStations
wait_state '^instructions: page scripts/windows/howto/stations\.lua$'
wait_current "$instructions"
shot instructions-stations
press btnMinigames
wait_state '^instructions: page scripts/windows/howto/minigames\.lua$'
wait_current "$instructions"
shot instructions-minigames
press btnBack
wait_current "$menu"

step=8 # Credits: the lines roll; Back
press btnCredits
wait_state '^credits: [1-9][0-9]* lines rolling$'
wait_current 'top=[^ ]*wndcredits\.lua .*button:btnBack='
[ -z "$SHOTS" ] || sleep 3 # the screenshot with some lines up the screen
shot credits
press btnBack
wait_current "$menu"

step=9 # Quit ends the game with exit code 0
press btnQuit
game_ended

step=10 # started again: the options show the music volume as it was set
start_game
xdotool windowfocus "$window"
wait_state "$menu"
press btnOptions
wait_state "$opened"
[[ $state =~ ^options:\ sound\ 85\ music\ $music\ full\ screen\ off ]] ||
    fail "opened as: $state (music $music was stored)"
wait_current "$options"
shot options-again

step=11 # Escape closes the options; Quit ends the game
xdotool key Escape
wait_current "$menu"
press btnQuit
end_with_game
