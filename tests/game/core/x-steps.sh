# Steps shared by the scripted runs of the game on an X display (menu-walkthrough.sh,
# close-and-quit.sh), sourced by them. The sourcing script sets RUN (its name in
# messages) and reads VELMORA, XPEEK, PATIENCE and CONTENT (optional: a folder whose
# assets/ the game runs on instead of its own) from the environment; "step" numbers its
# steps; with SHOTS set (a folder), a failing step leaves a screenshot there. Exit codes:
# 10 + the step whose result never showed; 100 + the game's exit code when it ended
# otherwise (200 when it did not end in time).

set -u
PATIENCE=${PATIENCE:-120}
step=0
game=
window=

fail()
{
    echo "$RUN: step $step: $*" >&2
    [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/failed-at-step-$step.png"
    [ -n "$game" ] && kill "$game" 2> /dev/null
    exit $((10 + step))
}

# The colour of a pixel (rrggbb), or the fingerprint of a rectangle, of the window.
peek() { "$XPEEK" "$window" "$@"; }

# Waits until the rectangle (X Y W H) looks different from the fingerprint given.
wait_change()
{
    local end=$((SECONDS + PATIENCE))
    while [ "$(peek "$1" "$2" "$3" "$4")" = "$5" ]; do
        kill -0 "$game" 2> /dev/null || fail "the game ended"
        [ $SECONDS -lt $end ] || fail "no change at $1,$2 ${3}x$4"
        sleep 0.1
    done
}

# Starts the game and waits until its window shows its first picture. The game's player
# is PLAYER (default Tester), so no name is asked for; PLAYER= (empty) starts it as a new
# player does.
start_game()
{
    local options=()
    [ -n "${PLAYER-Tester}" ] && options=("options=player=${PLAYER-Tester}")
    if [ -n "${CONTENT:-}" ]; then
        "$VELMORA" --multiple "-wd=$CONTENT" "${options[@]}" &
    else
        "$VELMORA" --multiple "${options[@]}" &
    fi
    game=$!
    window=$(timeout "$PATIENCE" xdotool search --sync --onlyvisible --name '^Velmora Spa$' |
        head -n 1)
    [ -n "$window" ] || fail "no window named Velmora Spa"
    local end=$((SECONDS + PATIENCE))
    while [ "$(peek 400 20)" = 000000 ]; do
        [ $SECONDS -lt $end ] || fail "the first window was never drawn"
        sleep 0.1
    done
}

# Waits until the game has ended and exits with 0 for its exit code 0.
end_with_game()
{
    local end=$((SECONDS + PATIENCE))
    while kill -0 "$game" 2> /dev/null; do
        [ $SECONDS -lt $end ] || { kill "$game"; exit 200; }
        sleep 0.1
    done
    wait "$game"
    local code=$?
    [ $code -eq 0 ] || exit $((100 + code))
    exit 0
}
