# velmora_area(NAME DIR [RECURSE] [EXCLUDE file...] [DEPS target...] [PRIVATE_DEPS target...])
# Makes the static library velmora_NAME from the .cpp files of DIR (and its subfolders
# with RECURSE). DEPS are used in the folder's headers and reach whoever links it;
# PRIVATE_DEPS (system and codec libraries) are linked but their include paths stay in
# the folder. A folder without sources yet gives an interface library, so that later
# areas can already name it.
function(velmora_area name dir)
    cmake_parse_arguments(A "RECURSE" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
    if(A_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    foreach(ex IN LISTS A_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${ex})
    endforeach()
    set(target velmora_${name})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
        target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
        target_link_libraries(${target} INTERFACE ${A_DEPS})
    endif()
endfunction()

# velmora_tests(LABEL DIR [FLAT] LIBS...)
# One GoogleTest executable per test folder; every test case becomes a CTest test
# labelled LABEL, run headless on SDL's dummy drivers.
function(velmora_tests label dir)
    cmake_parse_arguments(T "FLAT" "" "" ${ARGN})
    if(T_FLAT)
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    if(NOT sources)
        return()
    endif()
    set(target test_${label})
    if(VELMORA_TSAN AND label STREQUAL "game")
        velmora_test_executable(${target}_mainthread "game;mainthread" "${sources}"
                                EXCLUDE_FROM_ALL ${T_UNPARSED_ARGUMENTS})
        velmora_tsan_game_sources("${sources}" sources)
    endif()
    velmora_test_executable(${target} ${label} "${sources}" ${T_UNPARSED_ARGUMENTS})
endfunction()

# velmora_test_executable(TARGET LABELS SOURCES [EXCLUDE_FROM_ALL] LIBS...)
# The GoogleTest executable TARGET of velmora_tests, its cases registered with CTest with
# the labels LABELS.
function(velmora_test_executable target labels sources)
    cmake_parse_arguments(E "EXCLUDE_FROM_ALL" "" "" ${ARGN})
    if(E_EXCLUDE_FROM_ALL)
        add_executable(${target} EXCLUDE_FROM_ALL ${sources})
    else()
        add_executable(${target} ${sources})
    endif()
    target_link_libraries(${target} PRIVATE ${E_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
    # Test sources are small and parse the same headers (the test framework's, the
    # standard library's), so they are batched twice as wide as the libraries' sources.
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
    velmora_sanitizer_defaults(${target})
    velmora_quick_test_objects(${target})
    target_compile_definitions(${target} PRIVATE
        VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    velmora_discover_suites(${target} "${labels}"
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1")
endfunction()

# velmora_tsan_game_sources(SOURCES KEPT)
# The game's test sources that the thread sanitizer's test_game is made of, in KEPT: those
# that hold a suite VELMORA_TSAN_GAME_SUITES names, and those that hold no test (the
# harnesses and scenes the tests share). `make tsan` builds and runs that test_game; the
# game's other suites, all "mainthread", are test_game_mainthread's, made of every source
# like build/test's test_game and built on request (`make soak`). A test source edited is
# read again at the next build, so that a listed suite's new case lands in test_game.
function(velmora_tsan_game_sources sources kept_out)
    list(JOIN VELMORA_TSAN_GAME_SUITES "|" names)
    set(kept "")
    foreach(source IN LISTS sources)
        file(STRINGS ${source} tests REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
        if(NOT tests OR tests MATCHES "(^|;)[A-Z_]+\\((${names}),")
            list(APPEND kept ${source})
        endif()
    endforeach()
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
    set(${kept_out} ${kept} PARENT_SCOPE)
endfunction()

# The suites whose cases each run the game or play whole days: CTest runs them case by
# case, first, so that they spread over the cores instead of ending the run one by one.
set(VELMORA_LONG_SUITES
    "^(VelmoraProcessTest|SpaBotTest|Damages/HostileContentDayTest|Damages/HostileMiniGameTest|MixerPlay|JourneyTest|Census/ScriptGateCensusTest|Census/ScriptGateCensusStopTest)$")

# The suites run in one process each that take longest (seconds in build/test, measured),
# Suite=seconds: CTest starts them right after the long suites' cases, so that none of
# them is left to run alone at the end while the other cores have nothing to do; and the
# longest of the long suites' cases, Suite.Case=seconds, which start before the other
# cases. A clean clone has no timings of its own yet; later runs use those CTest keeps.
set(VELMORA_SUITE_COSTS
    VelmoraProcessTest.MiniGamesUnderXvfbArePlayedFromTheSelectorsBar=251
    VelmoraProcessTest.GameWalkthroughUnderXvfbKeepsTheProgress=223
    VelmoraProcessTest.PlayersWalkthroughUnderXvfbKeepsEachPlayersDays=250
    LevelSelector=160 NewLevel=130 ToolHelpTest=60 TPrefsTest=50 MiniGameLaunch=40
    FlowMiniGamePlay=35 GameLoopDayTest=22 UserManagerFileTest=21 DeveloperStart=21)

# The game's suites that the thread sanitizer's run (`make tsan`) keeps. The game's own
# code runs on the main thread only; it reaches the engine's threads through the engine's
# calls. The suites kept are those that reach them on purpose: the game's own process
# (its start-ups and ends, the cursor thread, the player's thread, the real audio
# device), the music and the sounds played, paused, faded and loaded into their groups
# and their volumes set, a whole bot day and a minigame play with all their sounds. Every
# other suite of the game (game logic on the in-process engine, whose sounds go through
# the same calls) is labelled "mainthread" in the thread sanitizer's build and left to
# the address sanitizer's (`ctest -L mainthread` in build/tsan runs them); the engine's
# suites (foundation, platform, sound), where every thread lives, all stay.
# A name here that the game's tests no longer have fails CTest in build/tsan.
set(VELMORA_TSAN_GAME_SUITES
    VelmoraProcessTest SpaBotTest MixerPlay
    BGMManagerOnEngine StartUpScripts Options PlayerDataOnEngine UserManagerTest
    WndStoryActivityOnEngine WndLoadingOnEngine GameStartup SoundTypeMapTest
    BandTest TCustomTextEditTest YoltTextTest WidgetShowcase)

# Cases of the long suites that the thread sanitizer's run (`make tsan`) leaves to the
# address sanitizer's: every one drives the same threads (the cursor thread, the sound
# service thread and the audio callback, and in the game's own process the player's
# thread) as a case of its suite that the thread sanitizer's run keeps, through other game
# logic on the main thread. In the thread sanitizer's build they carry the label "repeat",
# which `make tsan` leaves out (`ctest -L repeat` in build/tsan runs them).
#  - SpaBotTest keeps a whole day played to its rank and saved, and the music streamed
#    from the menu into a day and back.
#  - VelmoraProcessTest keeps the starts and ends of the game (closed, lost X server,
#    second instance, full screen, no display), the player's thread playing a minigame in
#    the real window (the flow player; the minigames from the selector's bar play others
#    the same way) and the options' volumes on the sound groups.
#  - MixerPlay keeps the slow player's whole first tier and the spa day after it.
set(VELMORA_TSAN_REPEATS
    SpaBotTest.TheBotFollowsTheFirstDaysTutorialToItsEndAndTheDayGoesOn
    SpaBotTest.ToldToSkipTheTutorialTheBotStillPlaysTheFirstDay
    SpaBotTest.DaysBackToBackLeaveTheDialogFlowNoDeeper
    SpaBotTest.EachDayDecodesAPictureOnceAndKeepsNothingPastItsEnd
    SpaBotTest.OneSeedGivesTheSameDayTwice
    SpaBotTest.TheBotBuysTheRecommendedUpgradeAndTheNextDayShowsIt
    SpaBotTest.TheBotPlaysADayWhoseShopHasAStory
    VelmoraProcessTest.MenuWalkthroughUnderXvfbEndsWithZero
    VelmoraProcessTest.WidgetWalkthroughUnderXvfbEndsWithZero
    VelmoraProcessTest.FlowWalkthroughUnderXvfbEndsWithZero
    VelmoraProcessTest.GameWalkthroughUnderXvfbKeepsTheProgress
    VelmoraProcessTest.PlayersWalkthroughUnderXvfbKeepsEachPlayersDays
    VelmoraProcessTest.MiniGamesUnderXvfbArePlayedFromTheSelectorsBar
    MixerPlay.TheFullPlayerPlaysEachTierToItsResultsAndTheRecordGetsTheTreatments)

# Cases of the long suites that the single-process shuffled run (tools/run-shuffled) leaves
# out: CTest runs each in a process of its own, and a case of the same suite that the
# shuffled run keeps (the first day played to its rank, the music from the menu into a
# day and back, the slow player's tier and day, a hostile day that ends and two that never
# start, the journey that stalls at the selector) starts the same session after whatever
# the cases before it left behind. The build writes them to tests/shuffled-skip.txt,
# which run-shuffled reads.
set(VELMORA_SHUFFLED_REPEATS
    SpaBotTest.TheBotFollowsTheFirstDaysTutorialToItsEndAndTheDayGoesOn
    SpaBotTest.ToldToSkipTheTutorialTheBotStillPlaysTheFirstDay
    SpaBotTest.DaysBackToBackLeaveTheDialogFlowNoDeeper
    SpaBotTest.EachDayDecodesAPictureOnceAndKeepsNothingPastItsEnd
    SpaBotTest.OneSeedGivesTheSameDayTwice
    SpaBotTest.TheBotBuysTheRecommendedUpgradeAndTheNextDayShowsIt
    SpaBotTest.TheBotPlaysADayWhoseShopHasAStory
    MixerPlay.TheFullPlayerPlaysEachTierToItsResultsAndTheRecordGetsTheTreatments
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/ThousandsOfChairs
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/TillAtAMissingNode
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/WalkingSpeedsNoNumber
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/StationOffsetNoNumber
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/FloorEmpty
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/FloorGarbage
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/FloorWithoutEdges
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/RoomAssetListBroken
    Damages/HostileContentDayTest.TheDayEndsOrNeverStartsAndTheLogNamesTheFile/DayAssetListBroken
    JourneyTest.FromAFewDaysBeforeTheEndItPlaysOnToTheEndingComic)

# velmora_discover_suites(TARGET LABEL [SUFFIX S] [ENVIRONMENT VAR=VALUE...])
# Registers the GoogleTest executable TARGET's tests with CTest when CTest runs: one test
# per suite, named after it, which runs the suite's cases in one process (a sanitized
# executable takes about a second to start, which one process per case paid some 1,800
# times), and one test per case for the long suites. Every test is labelled LABEL, runs
# in the build folder with ENVIRONMENT, and has SUFFIX after its name; in the thread
# sanitizer's build the cases of VELMORA_TSAN_REPEATS are labelled "repeat" too, test_game
# registers only the suites VELMORA_TSAN_GAME_SUITES names and test_game_mainthread only
# the others, labelled "mainthread" (LABEL has it). A name in
# VELMORA_TSAN_REPEATS or VELMORA_SHUFFLED_REPEATS whose suite TARGET has but whose case
# it does not gives a failing test, so that the lists follow renamed cases.
function(velmora_discover_suites target label)
    cmake_parse_arguments(D "" "SUFFIX" "ENVIRONMENT" ${ARGN})
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}${D_SUFFIX}_suites.cmake")
    set(tsan_repeats "")
    set(tsan_suites "")
    set(tsan_rest FALSE)
    if(VELMORA_TSAN)
        set(tsan_repeats "${VELMORA_TSAN_REPEATS}")
        if(target STREQUAL "test_game" OR target STREQUAL "test_game_mainthread")
            set(tsan_suites "${VELMORA_TSAN_GAME_SUITES}")
        endif()
        if(target STREQUAL "test_game_mainthread")
            set(tsan_rest TRUE)
        endif()
    endif()
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(EXE [==[$<TARGET_FILE:${target}>]==])
set(TARGET [==[${target}]==])
set(SUFFIX [==[${D_SUFFIX}]==])
set(SPLIT [==[${VELMORA_LONG_SUITES}]==])
set(SPLIT_COST 1000)
set(SUITE_COSTS [==[${VELMORA_SUITE_COSTS}]==])
set(TSAN_REPEATS [==[${tsan_repeats}]==])
set(TSAN_SUITES [==[${tsan_suites}]==])
set(TSAN_REST ${tsan_rest})
set(NAMED [==[${VELMORA_TSAN_REPEATS};${VELMORA_SHUFFLED_REPEATS}]==])
set(LABEL [==[${label}]==])
set(ENVIRONMENT [==[${D_ENVIRONMENT}]==])
set(WORKDIR [==[${CMAKE_BINARY_DIR}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/VelmoraListSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# velmora_embed_lua(TARGET SYMBOL CHUNK_NAME FILE)
# Builds the Lua source FILE (relative to the source root) into TARGET as the constant
# `const TEmbeddedScript SYMBOL` (engine/script/TEmbeddedScript.h) with the chunk name
# CHUNK_NAME. Editing the file re-runs the configure step, which rewrites the source.
function(velmora_embed_lua target symbol chunk file)
    set(source ${CMAKE_SOURCE_DIR}/${file})
    file(READ ${source} text)
    set(delimiter "velmora_lua")
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} contains the raw-string end )${delimiter}\"")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    set(out ${CMAKE_BINARY_DIR}/generated/embedded/${symbol}.cpp)
    file(CONFIGURE OUTPUT ${out} @ONLY CONTENT
"// Generated by velmora_embed_lua from @file@.
#include \"engine/script/TEmbeddedScript.h\"

namespace {
const char @symbol@Text[] = R\"@delimiter@(@text@)@delimiter@\";
}

extern const TEmbeddedScript @symbol@;
const TEmbeddedScript @symbol@{\"@chunk@\", @symbol@Text, sizeof(@symbol@Text) - 1};
")
    target_sources(${target} PRIVATE ${out})
endfunction()

# velmora_sanitizer_defaults(TARGET)
# In a sanitizer build, gives the executable TARGET the project's suppressions for the
# system libraries' own faults: LeakSanitizer's (cmake/lsan-suppressions.txt) in the
# address sanitizer build and the fuzz targets' build, ThreadSanitizer's (cmake/tsan-suppressions.txt) in the thread
# sanitizer build, so its runs need no LSAN_OPTIONS or TSAN_OPTIONS; in the address
# sanitizer build also its default options (a smaller quarantine, below).
function(velmora_sanitizer_defaults target)
    set(defaults "")
    if(VELMORA_SANITIZE OR VELMORA_FUZZ)
        set(kind lsan)
        # A freed block waits in AddressSanitizer's quarantine before it is handed out
        # again, so that a use after its free is caught. The default quarantine of 256 MB
        # made the long tests fault in fresh pages for most of what they allocated; with
        # 32 MB a day played by the bot takes a fifth fewer page faults and 430 MB instead
        # of 720 MB, and the quarantine still holds many frames' worth of freed blocks.
        set(defaults "
extern \"C\" const char* __asan_default_options()
{
    return \"quarantine_size_mb=32\";
}
")
    elseif(VELMORA_TSAN)
        set(kind tsan)
    else()
        return()
    endif()
    set(list ${CMAKE_SOURCE_DIR}/cmake/${kind}-suppressions.txt)
    set(out ${CMAKE_BINARY_DIR}/generated/SanitizerSuppressions.cpp)
    if(NOT TARGET velmora_sanitizer_suppressions)
        file(READ ${list} suppressions)
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
        configure_file(${CMAKE_SOURCE_DIR}/cmake/SanitizerSuppressions.cpp.in ${out} @ONLY)
        add_library(velmora_sanitizer_suppressions OBJECT ${out})
    endif()
    target_link_libraries(${target} PRIVATE velmora_sanitizer_suppressions)
endfunction()

# velmora_quick_test_objects(TARGET)
# In a sanitizer build, compiles the test executable TARGET's own sources without
# optimisation. The libraries under test keep the build's -O1, which keeps the sanitized
# code quick to run; a test body is mostly calls into them, and optimising its
# instrumented code doubled the test build's compile time for no gain in what the
# sanitizers find (they check unoptimised code at least as closely).
# Their debug information is line tables only (-g1): a sanitizer's report and a failed
# assertion still name each frame's file and line, and the test macros' expansions no
# longer carry the full type and variable records, about a tenth of a test object's
# compile time. The libraries keep full debug information.
function(velmora_quick_test_objects target)
    if(VELMORA_SANITIZE OR VELMORA_TSAN)
        target_compile_options(${target} PRIVATE -O0 -g1)
    endif()
endfunction()
