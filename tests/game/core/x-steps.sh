# Steps shared by the scripted runs of the game on an X display (menu-walkthrough.sh,
# close-and-quit.sh, flow-walkthrough.sh), sourced by them. The sourcing script sets RUN
# (its name in messages) and reads VELMORA, XPEEK, PATIENCE and CONTENT (optional: a
# folder whose assets/ the game runs on instead of its own) from the environment; "step"
# numbers its steps; with SHOTS set (a folder), a failing step leaves a screenshot there.
# Exit codes: 10 + the step whose result never showed; 100 + the game's exit code when
# it ended otherwise (200 when it did not end in time).
#
# The game runs with its state report on (VELMORA_STATE_REPORT, game/core/GameStateReport.h):
# its standard output, kept in a file, gets a line "state top=... activity=... phase=...
# clock=... page=... fade=... display=... switches=... frame=... button:NAME=X,Y[:over]
# ..." each time its state changes, and once more with the number of the frame that first
# shows it (frame=- until then). wait_state waits for such a line, wait_shown for one the
# screen shows, and press points at a button where that line places it and clicks once
# the game has seen the pointer arrive (the button lit), so that a step waits for what
# the game did, however busy the machine, never for a fixed point of the screen or a
# time. What a step checks on the screen (peek) it looks at once, after the state that
# says it is there has been shown. The X server is to repeat no key (Xvfb's -r, as the
# process test starts it): xdotool releases a key in a request of its own, which a busy
# machine may hold back past the repeat delay, and a repeated Return or letter would be
# a second press that the game rightly takes.

set -u
PATIENCE=${PATIENCE:-120}
step=0
game=
window=
report=$(mktemp)
trap 'rm -f "$report"' EXIT
taken=0  # lines of the report already taken by wait_state
state=   # the state line taken last

fail()
{
    echo "$RUN: step $step: $*" >&2
    echo "$RUN: the game's last reported states:" >&2
    tail -n 12 "$report" >&2
    [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/failed-at-step-$step.png"
    [ -n "$game" ] && kill "$game" 2> /dev/null
    exit $((10 + step))
}

# The colour of a pixel (rrggbb), or the fingerprint of a rectangle, of the window.
peek() { "$XPEEK" "$window" "$@"; }

# With SHOTS set (a folder), a screenshot for a person to look at, named after the step
# and NAME: "SHOTS/<SHOT_PREFIX>NN-NAME.png" (NN: the step). It is taken SHOT_SETTLE
# seconds (default 0.5) after the state that was waited for, so that the frames after it
# have been drawn, of the whole screen, or of the game's window alone with
# SHOT_WINDOW=game. No step waits on it: it only looks.
shot()
{
    [ -n "${SHOTS:-}" ] || return 0
    local target=root
    [ "${SHOT_WINDOW:-root}" = game ] && target=$window
    sleep "${SHOT_SETTLE:-0.5}"
    import -window "$target" "$SHOTS/${SHOT_PREFIX:-}$(printf '%02d' "$step")-$1.png"
}

# Runs PROBE with WHAT every tenth of a second until it answers 0; fails when the game
# ends first or PATIENCE runs out.
await()
{
    local probe=$1 what=$2
    local end=$((SECONDS + PATIENCE))
    until "$probe" "$what"; do
        kill -0 "$game" 2> /dev/null || fail "the game ended before it showed: $what"
        [ $SECONDS -lt $end ] || fail "the game never showed: $what"
        sleep 0.1
    done
}

# Whether the clipboard holds TEXT. xclip returns once it has read its input, and the
# process it leaves behind takes the selection after that: a paste before then pastes
# nothing.
clipboard_holds() { [ "$(xclip -selection clipboard -o 2> /dev/null)" = "$1" ]; }

# The report's whole lines (the game may be writing the last one).
complete_lines() { head -n "$(wc -l < "$report")" "$report"; }

# Whether a line after those already taken matches; takes it (into state) and the lines
# before it.
next_line_matches()
{
    local found
    found=$(complete_lines | tail -n +$((taken + 1)) | grep -n -m 1 -E -e "$1") || return 1
    taken=$((taken + ${found%%:*}))
    state=${found#*:}
}

# Whether a state line the screen has shown (frame=N), after those already taken,
# matches; takes it and the lines before it.
next_shown_matches()
{
    local found
    found=$(complete_lines | tail -n +$((taken + 1)) | grep -n -E -e "$1" |
        grep -m 1 -E '^[0-9]+:state .* frame=[0-9]') || return 1
    taken=$((taken + ${found%%:*}))
    state=${found#*:}
}

# Whether the latest state line matches; takes it.
latest_state_matches()
{
    local last
    last=$(complete_lines | grep -n '^state ' | tail -n 1)
    [ -n "$last" ] && grep -q -E -e "$1" <<< "${last#*:}" || return 1
    taken=$((${last%%:*} > taken ? ${last%%:*} : taken))
    state=${last#*:}
}

# Whether the latest state line has been shown (frame=N) and matches; takes it.
latest_shown_matches() { latest_state_matches "$1" && grep -q -E ' frame=[0-9]' <<< "$state"; }

# Whether the latest state line has been shown and lights no button; takes nothing, so
# that the lines stay for the script's own waits.
latest_shown_at_rest()
{
    local last
    last=$(complete_lines | grep '^state ' | tail -n 1)
    grep -q -E ' frame=[0-9]' <<< "$last" && ! grep -q -E ' button:[^ ]+:(over|down)' <<< "$last"
}

# Waits until a line of the report after those already taken matches the extended
# regular expression; takes it (into state) and the lines before it.
wait_state() { await next_line_matches "$1"; }

# The same for a state line that the screen has shown (its frame=N line): what the state
# says is on the screen now, to be looked at once.
wait_shown() { await next_shown_matches "$1"; }

# Waits until the game's latest state line matches the extended regular expression (a
# state that lasts: the lines that led to it may have been taken already); takes it.
wait_current() { await latest_state_matches "$1"; }

# The same once the screen has shown that state.
wait_current_shown() { await latest_shown_matches "$1"; }

# The middle of the button NAME in the state taken last, as "X Y".
button_at()
{
    local token
    token=$(grep -o -E " button:$1=[0-9]+,[0-9]+" <<< "$state") ||
        fail "no button $1 in: $state"
    local point=${token#*=}
    echo "${point%,*} ${point#*,}"
}

# Moves the pointer to X Y (window pixels) by way of a point beside it, so that the game
# hears it arrive even where it rests already.
move_pointer()
{
    xdotool mousemove --window "$window" $(($1 - 1)) "$2" mousemove --window "$window" "$1" "$2"
}

# Moves the pointer onto the button NAME, once the game's latest state shows it with no
# screen transition running (a fade takes no clicks), where that state places it; and
# waits until the game has seen the pointer arrive there: the button lit ("over").
point_at()
{
    await latest_state_matches " fade=0 .*button:$1="
    local x y
    read -r x y <<< "$(button_at "$1")"
    move_pointer "$x" "$y"
    wait_current " button:$1=[0-9]+,[0-9]+:over"
}

# Points at the button NAME (point_at) and clicks it.
press()
{
    point_at "$1"
    xdotool click 1
}

# Moves the pointer to X Y, off every button, and waits until the screen shows none lit
# (the lines that led there stay for the script's own waits).
rest_pointer()
{
    move_pointer "$1" "$2"
    await latest_shown_at_rest "no button lit"
}

# Starts the window manager WM (openbox when WM is unset; none when it is empty) on the
# display, as a player's desktop has one, where it is what makes a window full screen,
# and waits until it answers for the desktops (EWMH); it ends with the script. Its output
# goes to the file given (default: nowhere). Exits with 2 when it is missing or did not
# start.
start_window_manager()
{
    local wm=${WM-openbox}
    [ -n "$wm" ] || return 0
    command -v "$wm" > /dev/null || { echo "$RUN: no window manager $wm" >&2; exit 2; }
    "$wm" > "${1:-/dev/null}" 2>&1 &
    manager=$!
    trap 'kill "$manager" 2> /dev/null; rm -f "$report"' EXIT
    local end=$((SECONDS + PATIENCE))
    until xdotool get_num_desktops > /dev/null 2>&1; do
        kill -0 "$manager" 2> /dev/null && [ $SECONDS -lt $end ] ||
            { echo "$RUN: the window manager $wm did not start" >&2; exit 2; }
        sleep 0.1
    done
}

# Starts the game and waits until its window shows its first picture. The game's player
# is PLAYER (default Tester), so no name is asked for; PLAYER= (empty) starts it as a new
# player does. SETTINGS: more of the game's settings after the player's (the developer
# start's "activity=KEY&number=N", say). GAME_PREFIX: words given to VELMORA before the
# game's own arguments.
start_game()
{
    local options=()
    [ -n "${PLAYER-Tester}" ] && options=("options=player=${PLAYER-Tester}${SETTINGS:+&$SETTINGS}")
    [ -n "${CONTENT:-}" ] && options+=("-wd=$CONTENT")
    # shellcheck disable=SC2086 # GAME_PREFIX: words before the game's own arguments
    taken=0
    state=
    VELMORA_STATE_REPORT=1 VELMORA_FIRST_FRAME=1 "$VELMORA" ${GAME_PREFIX:-} --multiple \
        "${options[@]}" > "$report" &
    game=$!
    window=$(timeout "$PATIENCE" xdotool search --sync --onlyvisible --name '^Velmora Spa$' |
        head -n 1)
    [ -n "$window" ] || fail "no window named Velmora Spa"
    # (the lines before it stay for the script's own waits)
    local end=$((SECONDS + PATIENCE))
    until grep -q '^first frame:' "$report"; do
        kill -0 "$game" 2> /dev/null || fail "the game ended before its first frame"
        [ $SECONDS -lt $end ] || fail "the first window was never drawn"
        sleep 0.1
    done
}

# Waits until the game has ended; exits unless its exit code was 0.
game_ended()
{
    local end=$((SECONDS + PATIENCE))
    while kill -0 "$game" 2> /dev/null; do
        [ $SECONDS -lt $end ] || { kill "$game"; exit 200; }
        sleep 0.1
    done
    wait "$game"
    local code=$?
    [ $code -eq 0 ] || exit $((100 + code))
    game=
}

# Waits until the game has ended and exits with 0 for its exit code 0.
end_with_game()
{
    game_ended
    exit 0
}
