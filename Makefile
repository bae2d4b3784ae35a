# Wraps CMake. `make run` and `make test` are the two commands a fresh Debian 12
# machine needs; both install missing packages first.

JOBS ?= $(shell nproc)
# The order of the single-process shuffled test run; another seed gives another order.
SHUFFLE_SEED ?= 1
CMAKE_GEN := -G Ninja
# Objects come from ccache when it is installed: a second build of the same sources, in
# this clone or another one, compiles only what changed. Paths inside the tree are made
# relative so that clones in other folders share the cache.
ifneq ($(shell command -v ccache 2>/dev/null),)
CMAKE_GEN += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
endif

.PHONY: all run test test-ctest test-shuffled tsan build-tsan tsan-ctest soak bench balance playthrough fuzz deps \
        build-playthrough ci-playthrough-start ci-playthrough-finish \
        build-release build-game build-test check-format clean

all: build-release

deps:
	@tools/install-deps

build/release/build.ninja: | deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build/test/build.ninja: | deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON

build-release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

# The game and what it reads at run time (its content, fonts, pictures and sounds, and
# the content tools that make them); tests, benchmarks and the other tools wait for
# `make test` and `make bench`.
build-game: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target velmora

build-test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)

run: build-game
	cd build/release && ./velmora

# The game, its content, its menu entry, icon and software-centre description below
# PREFIX (default /usr/local), staged below DESTDIR when given; the installed game finds
# its content from its own executable. build/release/install_manifest.txt lists what was
# put, and `make uninstall` (with the same DESTDIR) removes those files.
PREFIX ?= /usr/local
.PHONY: install uninstall
install: build-game
	DESTDIR="$(abspath $(DESTDIR))" cmake --install build/release --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(abspath $(DESTDIR))" cmake --build build/release --target uninstall

# Every source and header laid out as .clang-format says; tools/check-format --fix
# formats them.
check-format: deps
	tools/check-format

# The steps of `make test` are targets of their own so that tools/ci-time can time each.
test: check-format build-test test-ctest test-shuffled

# CTest runs one case more than JOBS at a time: the cases that run the game under Xvfb
# spend part of their time waiting on the X server and on the game's next state, which
# left a core idle for about a tenth of the run.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 1 )))

test-ctest: build-test
	cd build/test && ctest --output-on-failure -j $(TEST_JOBS)

test-shuffled: build-test
	tools/run-shuffled build/test $(SHUFFLE_SEED) $(JOBS)

# The tests that start threads (the cursor thread, the debug log's writers, the sound
# service thread and the audio callback), built with ThreadSanitizer: a race fails them.
# The long cases labelled "repeat" (VELMORA_TSAN_REPEATS in cmake/VelmoraTargets.cmake)
# drive the same threads as a kept case of their suite and are left out, and so are the
# game's suites labelled "mainthread" (those VELMORA_TSAN_GAME_SUITES does not name),
# whose code under test runs on the main thread only; build/test runs both. Their sources
# are not even compiled here: the thread sanitizer's test_game is made of the sources of
# the suites it keeps (and the test harnesses), test_game_mainthread of the others
# (`make soak`). The content (pictures, sounds, sprite sheets, music) is made once, by
# build/test, and copied.
TSAN_LABELS := foundation|platform|sound|game
TSAN_TARGETS := test_foundation test_platform test_sound test_game
build/tsan/build.ninja: | deps
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_TSAN=ON \
	      -DVELMORA_CONTENT_FROM=$(CURDIR)/build/test

tsan: build-tsan tsan-ctest

build-tsan: deps build/test/build.ninja build/tsan/build.ninja
	cmake --build build/test -j $(JOBS) --target velmora_content
	cmake --build build/tsan -j $(JOBS) --target $(TSAN_TARGETS)

tsan-ctest: build-tsan
	cd build/tsan && ctest --output-on-failure -j $(JOBS) -L '$(TSAN_LABELS)' -LE 'repeat|mainthread'

# The long versions, outside .ci/run: fifty round trips through the level selector into a
# day and into a minigame (VELMORA_SOAK=1; `make test` makes ten) in both sanitizer
# builds, and the thread sanitizer's run of the cases labelled "repeat" and "mainthread".
# The thread sanitizer's test_game holds only the game's suites that `make tsan` runs (and
# those beside them in their sources); test_game_mainthread, built here, holds the others.
SOAK_SUITES := ^(LevelSelector|NewLevel)$$
soak: build-test build-tsan
	cmake --build build/tsan -j $(JOBS) --target test_game_mainthread
	cd build/test && VELMORA_SOAK=1 ctest --output-on-failure -j $(JOBS) -R '$(SOAK_SUITES)'
	cd build/tsan && VELMORA_SOAK=1 ctest --output-on-failure -j $(JOBS) -R '$(SOAK_SUITES)'
	cd build/tsan && ctest --output-on-failure -j $(JOBS) -L 'repeat|mainthread' -E '$(SOAK_SUITES)'

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && { echo; echo "== $$(basename "$$b")"; "$$b"; }; done; true

# The balance table: every day and minigame tier of the game's catalogue played at a
# person's pace by a casual and a skilled player (minimum, expert, each score and its
# margin over the minimum), then the curve's rules; it fails when one breaks.
balance: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target spabot
	build/release/tools/spabot --balance --jobs $(JOBS)

# The whole game as a new player plays it, headless: from the main menu through the level
# selector, every day in order with the shop before it and the minigames the journey
# offers, to the ending comic; a line for each and last the ending's. It fails, saying
# where, when the journey stalls. PLAYTHROUGH_SHOTS=DIR keeps a frame of each moment.
# It fails too when the game logs an error on the way.
playthrough: build-playthrough
	build/release/tools/spabot --playthrough $(if $(PLAYTHROUGH_SHOTS),--shots $(PLAYTHROUGH_SHOTS))

build-playthrough: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target spabot

# CI plays the same journey once, in the background beside the tests (.ci/run,
# tools/ci-playthrough): start builds the release spa bot and starts it, niced, with its
# output in build/playthrough.log; finish waits for it and fails when it did. With
# CI_OWNER=PID (the CI run gives its own) the journey ends as soon as that process has,
# however it ended.
ci-playthrough-start:
	JOBS=$(JOBS) tools/ci-playthrough start $(if $(CI_OWNER),--owner $(CI_OWNER))

ci-playthrough-finish:
	tools/ci-playthrough finish

build/fuzz/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS)
	build/fuzz/tools/prefs-seeds fuzz/corpus/prefs # its crafted-* files are not committed
	@tools/run-fuzzers build/fuzz/fuzz fuzz/corpus $${FUZZ_SECONDS:-30}

clean:
	rm -rf build
