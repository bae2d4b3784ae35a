#!/usr/bin/env bash
# The players in the game's real window, as people sharing it take them, with X events
# injected by xdotool and the spa bot playing the days (tools/windowplayer): a first
# start asks for a name (Mira), Mira wins the first day; Players and New ask for a second
# name (Noor), Noor wins the first day too; Players and Play switch to Mira and back to
# Noor. Started again, the menu greets Noor with her day and money and Mira's are kept.
# Both are deleted (Delete and Yes), the last deletion brings the name request, which
# takes no empty name, and a third player is named: typed "Zoëe", the field takes no
# letter beyond ASCII, so she is Zoe. Started again, Zoe is greeted and is the only
# player.
#
# Each step waits for the game's report of its state and the front end's lines
# (x-steps.sh, game/shell/ShellReport.h: "menu: welcome NAME: N days won, money M",
# "players: ..."). Run it on an X display (the process test runs it under xvfb-run).
# Environment:
#   VELMORA   tools/windowplayer of the build
#   XCLOSE    tools/xclose of the same build
#   CONTENT   the game's content folder (the build folder)
#   PATIENCE  seconds that each step may take to show (default 120)
#   SHOTS     optional: a folder for the screenshots (ImageMagick's import)
# The game's data folder is the environment's (XDG_DATA_HOME): it must start empty.
# Exit code: 0 when every step showed and the game ended with exit code 0 every time;
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time).

RUN="players walkthrough"
SHOTS=${SHOTS:-}
PLAYER=
source "$(dirname "${BASH_SOURCE[0]}")/../core/x-steps.sh"

menu='top=scripts/windows/wndmainmenu\.lua .*button:btnPlay='
players='top=scripts/windows/dialogs/changeplayer\.lua .*button:btnNew='
request='top=scripts/windows/dialogs/requestname\.lua .*button:btnOK='
question='top=scripts/windows/panelnotice\.lua .*button:btnDeleteYes='
selector='activity=- .*button:btn_0_0='
quit_question='top=scripts/windows/wndquitverify\.lua .*button:btnQuitYes='

quit_by_close_box()
{
    "$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
    wait_state "$quit_question"
    press btnQuitYes
    game_ended
}


# Play, the first day's button: the bot wins the day for NAME; its results lead back to
# the selector, whose Menu leads to the main menu.
win_first_day()
{
    press btnPlay
    wait_state "$selector"
    wait_current "$selector"
    press btn_0_0
    wait_state '^player: spa1 day 1: finished, .* rank [23]$'
    wait_state "^player: record of $1: 1 days of the first level won, money [1-9]"
    wait_current "$selector"
    press btnMenu
    wait_current "$menu"
}

# Players, NAME's box, Play: the menu greets NAME with her record (RECORD: "N days won,
# money M"); the money it says is kept in greeted_money.
switch_to()
{
    press btnChangePlayer
    wait_current "$players"
    press "$1"
    press btnPlay
    wait_state "^menu: welcome $1: $2$"
    greeted_money=${state##* money }
    wait_current "$menu"
}

step=1 # a first start asks for a name
GAME_PREFIX="--day spa1:1 --day spa1:1 --"
start_game
xdotool windowfocus "$window"
wait_state "$request"
shot first-start

step=2 # Mira named: the menu greets her, a new player
xdotool type --delay 100 'Mira'
press btnOK
wait_state '^menu: welcome Mira: 0 days won, money 0$'
wait_current "$menu"

step=3 # Mira wins the first day
win_first_day Mira

step=4 # Players, New: the name request in the players' place; Noor named and greeted
press btnChangePlayer
wait_state '^players: 1 players, page 1 of 1, checked Mira$'
wait_current "$players"
shot players-before-new
press btnNew
wait_current "$request"
shot name-request-for-new
xdotool type --delay 100 'Noor'
press btnOK
wait_state '^menu: welcome Noor: 0 days won, money 0$'
wait_current "$menu"
shot noor-greeted

step=5 # Noor wins the first day
win_first_day Noor

step=6 # back and forth: Mira, then Noor, each with her own day
switch_to Mira '1 days won, money [1-9][0-9]*'
mira=$greeted_money
shot mira-again
switch_to Noor '1 days won, money [1-9][0-9]*'
noor=$greeted_money

step=7 # started again: Noor greeted with her day and money, Mira's kept too
quit_by_close_box
GAME_PREFIX="--"
start_game
xdotool windowfocus "$window"
wait_state "^menu: welcome Noor: 1 days won, money $noor$"
wait_current "$menu"
[[ $(grep -c 'requestname' "$report") -eq 0 ]] || fail "the name was asked for again"
switch_to Mira "1 days won, money $mira"
shot mira-after-restart

step=8 # Mira deleted: Noor is left, and current
press btnChangePlayer
wait_state '^players: 2 players, page 1 of 1, checked Mira$'
wait_current "$players"
shot players-two
press btnDelete
wait_current "$question"
press btnDeleteYes
wait_state '^players: 1 players, page 1 of 1, checked Noor$'
wait_current "$players"

step=9 # Noor deleted too: the name request, with no way past it but a name
press btnDelete
wait_current "$question"
press btnDeleteYes
wait_state '^menu: no player$'
wait_current "$request"
grep -q -E ' button:btnBack=' <<< "$state" && fail "the name request offers Back with no player"
press btnOK # no name: it stays and says why, and the typing goes on in the field
shot empty-name
xdotool type --delay 100 'Zoëe' # the diaeresis is not taken: the name is Zoe
shot typed-after-empty-name
press btnOK
wait_state '^menu: welcome Zoe: 0 days won, money 0$'
wait_current "$menu"
shot zoe-greeted

step=10 # started again: Zoe, the only player
quit_by_close_box
start_game
xdotool windowfocus "$window"
wait_state '^menu: welcome Zoe: 0 days won, money 0$'
wait_current "$menu"
press btnChangePlayer
wait_state '^players: 1 players, page 1 of 1, checked Zoe$'
wait_current "$players"
shot zoe-alone
press btnBack
wait_current "$menu"

step=11
"$XCLOSE" 'Velmora Spa' "$PATIENCE" || fail "xclose could not ask the window to close"
wait_state "$quit_question"
press btnQuitYes
end_with_game
