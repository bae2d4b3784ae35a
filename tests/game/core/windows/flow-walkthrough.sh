#!/usr/bin/env bash
# The way into a minigame and back in the real game window (flowgame on the flow test's
# content, flow/assets), with X events injected by xdotool: the test menu's Play fades
# into the loading window, whose bar fills; the minigame's story shows its first page,
# Next the second, Back the first again, Next twice the last (its finish button now
# "Done"), and Done closes it; the ready message shows and closes by itself, the sand
# clock runs down, time is up and the results (with their score line) show; their OK
# fades back to the menu, whose Quit ends the game.
#
# Run it on an X display (the process test runs it under xvfb-run). Environment:
#   VELMORA   flowgame of the build
#   CONTENT   the flow test's content folder (test-content/flow of the build)
#   XPEEK     tools/xpeek of the same build
#   PATIENCE  seconds that each step may take to show (default 120)
#   SHOTS     optional: a folder for the screenshots (ImageMagick's import)
# Exit code: 0 when every step showed on the screen and the game ended with exit code 0;
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time).

RUN="flow walkthrough"
SHOTS=${SHOTS:-}
source "$(dirname "${BASH_SOURCE[0]}")/../x-steps.sh"

shot()
{
    [ -n "$SHOTS" ] && import -window root "$SHOTS/$(printf '%02d' "$step")-$1.png"
    return 0
}

# Clicks a point of the window (the window is 800x600) once the pointer rests on it.
click()
{
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool click 1
}

# Waits until the rectangle (X Y W H) shows the fingerprint given.
wait_same()
{
    local end=$((SECONDS + PATIENCE))
    while [ "$(peek "$1" "$2" "$3" "$4")" != "$5" ]; do
        kill -0 "$game" 2> /dev/null || fail "the game ended"
        [ $SECONDS -lt $end ] || fail "$1,$2 ${3}x$4 never came back"
        sleep 0.1
    done
}

# Waits until the rectangle (X Y W H) stays unchanged for STILL seconds. A loaded machine
# can hold the game's window on one frame for a second while the game's clock catches
# up, so a shorter stillness would not mean that a transition has ended.
STILL=${STILL:-2}
now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
wait_still()
{
    local end=$((SECONDS + PATIENCE))
    local before
    before=$(peek "$@")
    local since
    since=$(now_ms)
    while [ $(($(now_ms) - since)) -lt $((STILL * 1000)) ]; do
        sleep 0.25
        local now
        now=$(peek "$@")
        if [ "$now" != "$before" ]; then
            before=$now
            since=$(now_ms)
        fi
        [ $SECONDS -lt $end ] || fail "$1,$2 ${3}x$4 never stood still"
    done
}

# Places on the window.
screen=(0 0 800 600)
title=(200 75 220 60)       # the story page's title
back=(160 548)              # the story's Back, Done and Next buttons
finish=(400 548)
next=(640 548)
middle=(190 290 420 80)     # the messages' text on their panel
clock=(660 0 140 100)       # the sand clock
ok=(400 358)                # the results' OK
play=(290 428)              # the menu's Play and Quit
away=(20 300)               # off every button
quit=(510 428)

step=1
start_game
xdotool windowfocus "$window"
xdotool mousemove --window "$window" "${away[@]}"
wait_still "${screen[@]}"
menu=$(peek "${screen[@]}")
shot menu

step=2 # Play starts the fade into the loading window, whose bar fills under it (a
# burst of pictures: the loading takes well under a second)
click "${play[@]}"
for picture in 1 2 3 4 5 6 7 8; do
    shot "fade-and-loading-$picture"
done

step=3 # the story's first page
wait_change "${screen[@]}" "$menu"
wait_still "${screen[@]}"
first=$(peek "${title[@]}")
[ "$(peek "${next[@]}")" != 000000 ] || fail "no story page"
shot story-first-page

step=4 # Next: the second page
click "${next[@]}"
wait_change "${title[@]}" "$first"
second=$(peek "${title[@]}")
xdotool mousemove --window "$window" "${away[@]}"
sleep 0.3
shot story-second-page

step=5 # Back: the first page again
click "${back[@]}"
wait_same "${title[@]}" "$first"
xdotool mousemove --window "$window" "${away[@]}"
sleep 0.3
shot story-back-to-first

step=6 # Next twice: the last page, finished with Done
click "${next[@]}"
wait_same "${title[@]}" "$second"
click "${next[@]}"
wait_change "${title[@]}" "$second"
xdotool mousemove --window "$window" "${away[@]}"
sleep 0.3
shot story-last-page

step=7 # Done closes the story; the ready message shows (for a second only: each
# fingerprint a later step waits on is taken the moment its state is seen, before any
# screenshot, which can take seconds on a loaded machine)
story=$(peek "${middle[@]}")
click "${finish[@]}"
wait_change "${middle[@]}" "$story"
ready=$(peek "${middle[@]}")
xdotool mousemove --window "$window" "${away[@]}"
shot ready-message

step=8 # the message closes by itself and the sand clock runs down
wait_change "${middle[@]}" "$ready"
play_field=$(peek "${middle[@]}")
running=$(peek "${clock[@]}")
shot countdown-1
wait_change "${clock[@]}" "$running"
shot countdown-2

step=9 # time is up
wait_change "${middle[@]}" "$play_field"
timeup=$(peek "${middle[@]}")
shot time-up

step=10 # the results follow once the notice closed
wait_change "${middle[@]}" "$timeup"
wait_still "${screen[@]}"
shot results

step=11 # OK fades back to the menu
click "${ok[@]}"
sleep 0.15
shot fade-back
xdotool mousemove --window "$window" "${away[@]}"
wait_same "${screen[@]}" "$menu"
shot menu-again

step=12 # Quit ends the game
click "${quit[@]}"
end_with_game
