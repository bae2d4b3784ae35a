#!/usr/bin/env bash
# The way into a minigame and back in the real game window (flowgame on the flow test's
# content, flow/assets), with X events injected by xdotool: the test menu's Play fades
# into the loading window, whose bar fills; the minigame's story shows its first page,
# Next the second, Back the first again, Next twice the last (its finish button now
# "Done"), and Done closes it; the ready message shows and closes by itself, the sand
# clock runs down, time is up and the results (with their score line) show; their OK
# fades back to the menu. There Play on starts the same minigame as one that opens a
# level: its story is leafed through, presses on the game reach the expert mark early
# (or the clock runs out), and the results' OK leads through the loading window into the
# catalogue's level (the flow test's level in flowgame); a press on it fades back to the
# menu, whose Quit ends the game. Each step waits for the game's own report of its state
# (x-steps.sh) and presses buttons where that report places them.
#
# Run it on an X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   flowgame of the build
#   CONTENT   the flow test's content folder (test-content/flow of the build)
#   PATIENCE  seconds that each step may take to show (default 120)
#   SHOTS     optional: a folder for the screenshots (ImageMagick's import)
# Exit code: 0 when every step showed on the screen and the game ended with exit code 0;
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time).

RUN="flow walkthrough"
SHOTS=${SHOTS:-}
SHOT_SETTLE=0 # shot (x-steps.sh) at once
source "$(dirname "${BASH_SOURCE[0]}")/../x-steps.sh"

menu='activity=- phase=- clock=- page=-'
story='top=[^ ]+ activity=FlowMiniGame phase=start clock=[0-9]+ page'
away=(20 300) # off every button

step=1
start_game
xdotool windowfocus "$window"
rest_pointer "${away[@]}"
wait_state "$menu .*button:btnPlay="
shot menu

step=2 # Play starts the fade into the loading window, whose bar fills under it (a
# burst of pictures: the loading takes well under a second)
press btnPlay
for picture in 1 2 3 4 5 6 7 8; do
    shot "fade-and-loading-$picture"
done

step=3 # the story's first page: Next, no Back
wait_state "$story=0 .*button:btnNext="
[[ $state != *" button:btnPrevious="* ]] || fail "Back shows on the first page: $state"
rest_pointer "${away[@]}"
shot story-first-page

step=4 # Next: the second page, with Back
press btnNext
wait_state "$story=1 .*button:btnPrevious="
rest_pointer "${away[@]}"
shot story-second-page

step=5 # Back: the first page again
press btnPrevious
wait_state "$story=0 "
rest_pointer "${away[@]}"
shot story-back-to-first

step=6 # Next twice: the last page (no Next), finished with Done
press btnNext
wait_state "$story=1 .*button:btnNext="
press btnNext
wait_state "$story=2 .*button:btnFinish="
[[ $state != *" button:btnNext="* ]] || fail "Next shows on the last page: $state"
rest_pointer "${away[@]}"
shot story-last-page

step=7 # Done closes the story; the ready message shows
press btnFinish
wait_state 'top=scripts/windows/wndmessage\.lua activity=FlowMiniGame phase=start .*page=-'
shot ready-message

step=8 # the message closes by itself and the sand clock runs down (a busy machine may
# catch up on several seconds of game time between two reports)
clock_of() { local clock; clock=$(grep -o -E 'clock=[0-9]+' <<< "$state"); echo "${clock#clock=}"; }
wait_state 'activity=FlowMiniGame phase=play clock=[0-9]+ '
first=$(clock_of)
shot countdown-1
wait_state 'activity=FlowMiniGame phase=play clock=[0-9]+ '
while [ "$(clock_of)" -ge "$first" ]; do
    wait_state 'activity=FlowMiniGame phase=play clock=[0-9]+ '
done
shot countdown-2

step=9 # time is up
wait_state 'activity=FlowMiniGame phase=timeup clock=0 '
shot time-up

step=10 # the results follow once the notice closed
wait_state 'activity=FlowMiniGame phase=results .*button:btnOk='
rest_pointer "${away[@]}"
shot results

step=11 # OK fades back to the menu
press btnOk
sleep 0.15 # the screenshot in the middle of the fade
shot fade-back
rest_pointer "${away[@]}"
wait_state "$menu .*button:btnQuit="
shot menu-again

step=12 # Play on: the minigame again, as one that opens a level; its story is done
press btnPlayOn
wait_state "$story=0 .*button:btnNext="
press btnNext
wait_state "$story=1 .*button:btnNext="
press btnNext
wait_state "$story=2 .*button:btnFinish="
press btnFinish
rest_pointer "${away[@]}"
shot story-done-again

step=13 # presses on the game score up to the expert mark, which ends the play early
# (presses the game does not take leave it to the clock)
wait_state 'top=[^ ]*wndgame\.lua activity=FlowMiniGame phase=play '
xdotool click --repeat 25 --delay 40 1
wait_state 'activity=FlowMiniGame phase=results .*button:btnOk='
rest_pointer "${away[@]}"
shot results-before-level

step=14 # OK leads through the loading window (it loads the level in the minigame's
# place) into the level's first day
press btnOk
wait_state 'top=[^ ]*wndgame\.lua activity=FlowLevel phase=running .* fade=0'
shot level

step=15 # a press on the level ends it and fades back to the menu
xdotool click 1
wait_state "$menu .*button:btnQuit="
shot menu-after-level

step=16 # Quit ends the game
press btnQuit
end_with_game
