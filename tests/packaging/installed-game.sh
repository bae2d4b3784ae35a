#!/usr/bin/env bash
# The game as a desktop installs it: `cmake --install` of the build into a staging folder
# (DESTDIR) with the prefix /usr; the menu entry and the software centre's description
# pass their validators; the installed game, started from another folder on an X server
# of its own with neither "-wd=" nor an environment variable naming its content, shows
# its main menu and ends when its window is closed (tests/game/core/close-and-quit.sh,
# which waits for the game's report of its state); and the uninstall removes every file
# the install put (cmake/Uninstall.cmake).
#
#   installed-game.sh BUILD SOURCE
# BUILD: the build folder (its game, content and tools/xclose made); SOURCE: the sources.
# Exit code: 0 passed, 77 skipped (a validator, xvfb-run or xdotool is missing), 1 failed.

set -u
build=$1
source=$2
id=net.yolt.velmora
name="installed game"

skip() { echo "$name: skipped: $*"; exit 77; }
fail() { echo "$name: $*" >&2; exit 1; }

for command in desktop-file-validate appstreamcli xvfb-run xdotool; do
    command -v "$command" > /dev/null ||
        skip "$command is not installed (tools/install-deps installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
root=$stage/usr

echo "$name: cmake --install $build --prefix /usr, DESTDIR=$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr > "$work/install.out" 2>&1 ||
    { cat "$work/install.out" >&2; fail "cmake --install failed"; }

# What the game needs and what the desktop reads, and nothing else.
[ -f "$root/share/velmora/assets/scripts/mainloop.lua" ] || fail "the install lacks the content"
put=$(cd "$stage" && find . -type f ! -path './usr/share/velmora/assets/*' | sort)
expected=$(printf './usr/%s\n' bin/velmora "share/applications/$id.desktop" \
    "share/icons/hicolor/256x256/apps/$id.png" "share/icons/hicolor/scalable/apps/$id.svg" \
    "share/metainfo/$id.metainfo.xml" | sort)
[ "$put" = "$expected" ] ||
    fail "the install put other files than the game, its content and its desktop files:" \
         "$put"
# The icon's PNG header: 256 x 256 pixels.
size=$(od -An -tx1 -j16 -N8 "$root/share/icons/hicolor/256x256/apps/$id.png" | tr -d ' \n')
[ "$size" = 0000010000000100 ] || fail "the icon is not 256 x 256 pixels (header $size)"

echo "$name: desktop-file-validate $id.desktop"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate failed"
echo "$name: appstreamcli validate --no-net $id.metainfo.xml"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate failed"

# The installed game, started from a folder of its own, shows its main menu and quits.
mkdir -p "$work/elsewhere" "$work/data" "$work/run"
cat > "$work/x.sh" << EOF
: > '$work/started'
cd '$work/elsewhere' || exit 3
export SDL_VIDEODRIVER=x11 XDG_DATA_HOME='$work/data' XDG_RUNTIME_DIR='$work/run'
VELMORA='$root/bin/velmora' XCLOSE='$build/tools/xclose' PATIENCE=1200 \
    bash '$source/tests/game/core/close-and-quit.sh'
EOF
# xvfb-run picks the first free display from its start number without a lock, so two
# runs at the same moment may meet: a random start, and another try when the script
# never started.
status=1
for _ in 1 2 3 4 5; do
    [ -e "$work/started" ] && break
    xvfb-run --auto-servernum --server-num=$((100 + RANDOM % 29900)) \
        --error-file="$work/xvfb.errors" sh "$work/x.sh" > "$work/x.out" 2>&1
    status=$?
done
[ -e "$work/started" ] || { cat "$work/xvfb.errors" >&2; fail "no X server started"; }
log=$work/data/yolt/velmora/logfile.txt
if [ $status -ne 0 ] || grep -q -e 'runtime error' -e 'Sanitizer' "$work/x.out"; then
    cat "$work/x.out" >&2
    [ -f "$log" ] && tail -n 30 "$log" >&2
    fail "the installed game did not show its main menu and quit (status $status: 10 + the step" \
         "that never showed, or 100 + the game's exit code)"
fi
grep -q 'shutdown: done' "$log" || fail "the installed game did not shut down in order"
echo "$name: the installed game showed its main menu from $work/elsewhere and quit"

# The uninstall removes every file the install put, and the game's data folder.
DESTDIR=$stage cmake -DMANIFEST="$build/install_manifest.txt" -DDATA=share/velmora \
    -P "$source/cmake/Uninstall.cmake" > "$work/uninstall.out" 2>&1 ||
    { cat "$work/uninstall.out" >&2; fail "the uninstall failed"; }
left=$(find "$stage" -type f)
[ -z "$left" ] || fail "the uninstall left: $left"
[ ! -e "$root/share/velmora" ] || fail "the uninstall left the folder share/velmora"
echo "$name: the uninstall removed every installed file"
