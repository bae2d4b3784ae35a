#!/usr/bin/env bash
# The way through the game in its real window, as a new player takes it, with X events
# injected by xdotool and the spa bot playing the days (tools/windowplayer): the first
# start asks for a name, the main menu greets the player, Play opens the level selector,
# the first day's button launches the day, which the bot plays to its results and whose
# Continue leads back to the selector; the second day's button launches the second day,
# which the bot plays until a guest has paid and then pauses (so the day stands still
# until the script acts, however busy the machine); over it the close box asks whether to
# quit, and "quit" ends the game. Started again on the same data, the game asks for no
# name and the selector shows the first day won and its money kept, and nothing of the
# second day.
#
# Each step waits for the game's report of its state and the player's lines (x-steps.sh).
# Run it on an X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   tools/windowplayer of the build
#   XCLOSE    tools/xclose of the same build
#   CONTENT   the game's content folder (the build folder)
#   PATIENCE  seconds that each step may take to show (default 120)
#   SHOTS     optional: a folder for the screenshots (ImageMagick's import)
# The game's data folder is the environment's (XDG_DATA_HOME): it must start empty.
# Exit code: 0 when every step showed and the game ended with exit code 0 both times;
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time).

RUN="game walkthrough"
SHOTS=${SHOTS:-}
PLAYER=
source "$(dirname "${BASH_SOURCE[0]}")/../core/x-steps.sh"

menu='top=scripts/windows/wndmainmenu\.lua .*button:btnPlay='
# (a dialog may keep the name of the window script it was first opened with)
selector='activity=- .*button:btn_0_0='
question='top=scripts/windows/wndquitverify\.lua .*button:btnQuitYes='

quit_by_close_box()
{
    "$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
    wait_state "$question"
    press btnQuitYes
}

step=1 # a new player's first start asks for a name
GAME_PREFIX="--day spa1:1 --day spa1:2 --pause spa1:2 --"
start_game
xdotool windowfocus "$window"
wait_state 'top=scripts/windows/dialogs/requestname\.lua .*button:btnOK='
shot name-entry

step=2 # the name typed and OK: the main menu greets the player
xdotool type --delay 100 'Mira'
press btnOK
wait_state "$menu"
shot main-menu

step=3 # Play: the level selector of a new player
press btnPlay
wait_state "$selector"
wait_state '^player: record of Mira: 0 days of the first level won, money 0$'
wait_current "$selector"
shot selector-new-player

step=4 # the first day's button: the bot plays the day to its results
press btn_0_0
wait_state '^player: spa1 day 1: finished, .* rank [23]$'

step=5 # their Continue leads back to the selector
wait_state '^player: record of Mira: 1 days of the first level won, money [1-9][0-9]*$'
record=$state
wait_current "$selector"
shot selector-after-day-1

step=6 # the second day's button: the bot plays the second day until a guest has paid and
# pauses it there
press btn_0_1
wait_state '^player: spa1 day 2: paused$'
wait_state 'top=scripts/windows/wndpause\.lua activity=BaseLevel phase=running '
shot day-2-paused

step=7 # the close box during the day asks; "quit" ends the game with exit code 0
quit_by_close_box
game_ended

step=8 # started again: no name asked, the menu and the selector keep the record
GAME_PREFIX="--"
start_game
xdotool windowfocus "$window"
wait_state "$menu"
[[ $(grep -c 'requestname' "$report") -eq 0 ]] || fail "the name was asked for again"
press btnPlay
wait_state "$selector"
# The same record as after the first day: the second day's takings went with it.
wait_state '^player: record of Mira: '
[ "$state" = "$record" ] || fail "the record is \"$state\", not \"$record\" as after day 1"
wait_current "$selector"
shot selector-started-again

step=9
quit_by_close_box
end_with_game
