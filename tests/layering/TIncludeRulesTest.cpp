/*
 * Tests the include rules through the static members of TIncludeRules alone. A table of single
 * include lines, each checked against a fragment of the reason it should get, covers most rules.
 * Further tests pin down the wording of a refusal, the reach of a flat folder's layers, a scan of
 * a small throwaway tree, and a scan of the real source tree. Reasons are matched by fragment with
 * find, so the text around a fragment may change without breaking a case. The tests share no
 * fixture, so each can run alone.
 */
#include "tests/layering/TIncludeRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// One include line as a given file would hold it, with what Check should answer; a case is
// independent of every other, so order in the table does not matter.
struct TCase
{
    // A path from the repository root; Check finds the including file's row from it, so a path
    // outside every row gives the "file's folder is not in the layering table" refusal.
    const char* file;
    // The line exactly as written, spacing and all: the "  #  include" case expects spaces before
    // and after the '#' to be read as an include, and the "// #include" case expects a comment
    // that only mentions the word to pass.
    const char* line;
    // Must never be null, since the loop reads its first character; an allowed case gives the
    // empty string literal.
    const char* reason; // a part of the expected reason; "" when the include is allowed
};

// Each group of cases follows one rule of the header. For example, TZxml.cpp in
// engine/foundation/xml may include engine/platform/TFileSystem.h because xml reaches platform
// through the units it uses, while TVec2.cpp in engine/foundation/math is refused the same header.
TEST(TIncludeRules, AllowsAndRefuses)
{
    // A refused case carries only the part of the reason that tells this rule from the others,
    // such as "backend folder", "full path" or "public headers", or the "X may not include Y" pair
    // for layering; any further text in the reason is left free.
    const TCase cases[] = {
        // Units below, directly or further down; the unit itself.
        {"engine/foundation/xml/TZxml.cpp", "#include \"engine/foundation/files/TFile.h\"", ""},
        {"engine/foundation/xml/TZxml.cpp", "#include \"engine/foundation/core/TString.h\"", ""},
        {"engine/foundation/xml/TZxml.cpp", "#include \"engine/platform/TFileSystem.h\"", ""},
        {"engine/foundation/xml/TZxml.cpp", "  #  include \"engine/foundation/xml/XmlText.h\"", ""},
        {"engine/foundation/app/TPlatform.cpp", "#include \"engine/foundation/app/TVersionInfo.h\"",
         ""},
        {"game/main.cpp", "#include \"engine/foundation/app/TPlatform.h\"", ""},
        {"engine/platform/TVideoSystem.cpp", "#include \"engine/platform/sdl/TSdlVideoSystem.h\"",
         ""},
        {"engine/foundation/core/TString.cpp", "// #include is only a word here", ""},
        // Above, beside, outside the table.
        {"engine/foundation/core/TClock.cpp", "#include \"engine/foundation/app/TPlatform.h\"",
         "engine/foundation/core may not include engine/foundation/app"},
        {"engine/foundation/xml/TZxml.cpp", "#include \"engine/foundation/assets/TAsset.h\"",
         "engine/foundation/xml may not include engine/foundation/assets"},
        {"engine/foundation/math/TVec2.cpp", "#include \"engine/platform/TFileSystem.h\"",
         "may not include engine/platform"},
        {"engine/platform/TFileSystem.cpp", "#include \"engine/foundation/core/TString.h\"",
         "engine/platform may not include engine/foundation/core"},
        {"engine/script/TScript.cpp", "#include \"engine/foundation/app/TPlatform.h\"",
         "engine/script may not include engine/foundation/app"},
        {"engine/script/lua/LuaAux.cpp", "#include \"engine/foundation/files/TFile.h\"",
         "engine/script/lua may not include engine/foundation/files"},
        {"engine/foundation/app/TPlatform.cpp", "#include \"game/core/Thing.h\"",
         "engine/foundation/app may not include game/core"},
        {"engine/newpart/TThing.cpp", "#include \"engine/foundation/core/TString.h\"",
         "the file's folder is not in the layering table"},
        {"engine/foundation/core/TString.cpp", "#include \"engine/newpart/TThing.h\"",
         "the included file's folder is not in the layering table"},
        // Layers inside graphics: a topic folder includes the ones below it; the core is
        // the folder's own files, and each subfolder needs a row of its own.
        {"engine/graphics/text/TTextLayout.cpp", "#include \"engine/graphics/vector/TOutline.h\"",
         ""},
        {"engine/graphics/particles/nodes/sources/TSource.cpp",
         "#include \"engine/graphics/anim/TAnimatedTexture.h\"", ""},
        {"engine/graphics/install/GraphicsInstall.cpp",
         "#include \"engine/foundation/app/TPlatform.h\"", ""},
        {"engine/graphics/device/TSurface.cpp", "#include \"engine/graphics/sprite/TSprite.h\"",
         "engine/graphics/device may not include engine/graphics/sprite"},
        {"engine/graphics/TRenderer.cpp", "#include \"engine/graphics/text/TTextLayout.h\"",
         "engine/graphics may not include engine/graphics/text"},
        // Graphics reaches the running engine through its host; only the install folder
        // sees the platform facade.
        {"engine/graphics/TRenderer.cpp", "#include \"engine/foundation/app/TPlatform.h\"",
         "engine/graphics may not include engine/foundation/app"},
        {"engine/graphics/sprite/TSprite.cpp", "#include \"engine/foundation/app/TPlatform.h\"",
         "engine/graphics/sprite may not include engine/foundation/app"},
        {"engine/graphics/vector/TOutline.cpp", "#include \"engine/graphics/text/FontCache.h\"",
         "engine/graphics/vector may not include engine/graphics/text"},
        {"engine/graphics/sprite/TSprite.cpp", "#include \"engine/graphics/particles/TP.h\"",
         "engine/graphics/sprite may not include engine/graphics/particles"},
        {"engine/graphics/anim/TAnim.cpp", "#include \"engine/script/TScript.h\"",
         "engine/graphics/anim may not include engine/script"},
        {"engine/graphics/text/TFont.cpp", "#include \"engine/graphics/install/GraphicsInstall.h\"",
         "engine/graphics/text may not include engine/graphics/install"},
        {"engine/graphics/newpart/TThing.cpp", "#include \"engine/graphics/TTexture.h\"",
         "the file's folder is not in the layering table"},
        // Layers inside the window toolkit; widgets and the manager beside each other.
        {"engine/ui/widgets/TButton.cpp", "#include \"engine/ui/window/TWindowServices.h\"", ""},
        {"engine/ui/script/TWindowScript.cpp", "#include \"engine/ui/widgets/TButton.h\"", ""},
        {"engine/ui/script/TWindowScript.cpp", "#include \"engine/ui/manager/TWindowManager.h\"",
         ""},
        {"engine/ui/message/TMessage.cpp", "#include \"engine/ui/window/TWindow.h\"",
         "engine/ui/message may not include engine/ui/window"},
        {"engine/ui/window/TWindow.cpp", "#include \"engine/ui/widgets/TButton.h\"",
         "engine/ui/window may not include engine/ui/widgets"},
        {"engine/ui/window/TWindow.cpp", "#include \"engine/ui/manager/TWindowManager.h\"",
         "engine/ui/window may not include engine/ui/manager"},
        {"engine/ui/widgets/TButton.cpp", "#include \"engine/ui/manager/TWindowManager.h\"",
         "engine/ui/widgets may not include engine/ui/manager"},
        {"engine/ui/manager/TWindowManager.cpp", "#include \"engine/ui/widgets/TButton.h\"",
         "engine/ui/manager may not include engine/ui/widgets"},
        {"engine/ui/manager/TWindowManager.cpp", "#include \"engine/ui/script/TWindowScript.h\"",
         "engine/ui/manager may not include engine/ui/script"},
        {"engine/ui/script/TWindowScript.cpp", "#include \"engine/ui/install/UiInstall.h\"",
         "engine/ui/script may not include engine/ui/install"},
        // Backend folders: only the backend itself and the interfaces' sources.
        {"engine/platform/sdl/TSdlAudioDevice.cpp", "#include \"engine/platform/sdl/TSdlKeyMap.h\"",
         ""},
        {"engine/platform/sdl/TSdlAudioDevice.cpp",
         "#include \"engine/platform/audio/TAudioDevice.h\"", ""},
        // A topic folder of interfaces is no backend: its sources choose the backend too.
        {"engine/platform/audio/TAudioDevice.cpp",
         "#include \"engine/platform/sdl/TSdlAudioDevice.h\"", ""},
        {"engine/platform/audio/TAudioMixer.cpp", "#include \"engine/platform/TTimeSource.h\"", ""},
        {"engine/platform/sdl/TSdlVideoSystem.cpp",
         "#include \"engine/platform/posix/TPosixFileSystem.h\"", "backend folder"},
        {"engine/platform/TVideoSystem.h", "#include \"engine/platform/sdl/TSdlVideoSystem.h\"",
         "backend folder"},
        {"engine/foundation/app/TPlatform.cpp", "#include \"engine/platform/sdl/TSdlKeyMap.h\"",
         "backend folder"},
        {"game/main.cpp", "#include \"engine/platform/posix/TPosixTimeSource.h\"",
         "backend folder"},
        // Full paths only.
        {"engine/foundation/core/TString.cpp", "#include \"TString.h\"", "full path"},
        {"engine/foundation/core/TString.cpp", "#include \"tests/support/TempFolder.h\"",
         "full path"},
        // The interpreter through its public headers only.
        {"engine/script/TScript.cpp", "#include \"engine/script/lua/LuaAux.h\"", ""},
        {"engine/script/TScript.cpp", "#include \"engine/script/lua/runtime/LState.h\"",
         "public headers"},
        {"game/main.cpp", "#include \"engine/script/lua/objects/LValue.h\"", "public headers"},
        {"engine/script/lua/LuaApi.cpp", "#include \"engine/script/lua/runtime/LState.h\"", ""},
        // System headers.
        {"engine/foundation/core/TString.cpp", "#include <cstring>", ""},
        {"engine/script/lua/objects/LNumberText.cpp", "#include <locale.h>", ""},
        {"engine/foundation/xml/TZxml.cpp", "#include <zlib.h>", ""},
        {"engine/graphics/device/TSpanBlender.cpp", "#include <emmintrin.h>", ""},
        {"engine/graphics/device/TSpanBlender.cpp", "#include <x86/intrin.h>", "<backend>"},
        {"engine/platform/sdl/TSdlKeyMap.h", "#include <SDL.h>", ""},
        {"engine/platform/posix/TPosixMappedFile.cpp", "#include <sys/mman.h>", ""},
        {"engine/foundation/app/TEventPump.cpp", "#include <SDL.h>", "engine/platform/<backend>/"},
        {"engine/platform/TFileSystem.cpp", "#include <unistd.h>", "engine/platform/<backend>/"},
        {"engine/foundation/core/TClock.cpp", "#include <zlib.h>", "engine/platform/<backend>/"},
        {"game/main.cpp", "#include <X11/Xlib.h>", "engine/platform/<backend>/"},
        // The game's areas: topic folders belong to their area; minigames stand apart.
        {"game/core/data/UserManager.cpp", "#include \"engine/foundation/prefs/TPrefs.h\"", ""},
        {"game/core/data/UserManager.cpp", "#include \"game/core/script/ScriptPublisher.h\"", ""},
        {"game/spa/Station.cpp", "#include \"game/core/data/GameUserData.h\"", ""},
        // The game's entry calls every area's registration; the rest of the core may not.
        {"game/main.cpp", "#include \"game/spa/SpaTypes.h\"", ""},
        {"game/core/GameStartup.cpp", "#include \"game/spa/SpaTypes.h\"",
         "game/core may not include game/spa"},
        {"game/minigames/meditation/Thought.cpp", "#include \"game/core/data/GameUserData.h\"", ""},
        {"game/core/data/GameUserData.cpp", "#include \"game/spa/level/BaseLevel.h\"",
         "game/core/data may not include game/spa/level"},
        {"game/minigames/sandalwood/Basket.cpp", "#include \"game/spa/Station.h\"",
         "game/minigames/sandalwood [pieces] may not include game/spa"},
        {"game/minigames/meditation/Thought.cpp", "#include \"game/minigames/mixer/Mixer.h\"",
         "game/minigames/meditation [pieces] may not include game/minigames/mixer [game]"},
        {"game/spa/Station.cpp", "#include \"game/shell/WndLevelSelector.h\"",
         "game/spa may not include game/shell"},
        {"game/shell/WndMainMenu.cpp", "#include \"game/minigames/mixer/Mixer.h\"",
         "game/shell [windows] may not include game/minigames/mixer [game]"},
        {"game/minigames/mixer/Mixer.cpp", "#include \"game/spa/rules/StationKinds.h\"", ""},
        {"game/minigames/mixer/Mixer.cpp", "#include \"game/shell/WndMainMenu.h\"",
         "game/minigames/mixer [game] may not include game/shell [windows]"},
        // Layers inside a minigame, rows of named files: rules, world, pieces (every file
        // no row names), game, windows, registration. A piece asks its world, never the
        // game.
        {"game/minigames/mixer/Slot.cpp", "#include \"game/minigames/mixer/MixerWorld.h\"", ""},
        {"game/minigames/mixer/Slot.cpp", "#include \"game/minigames/mixer/MixerColorTable.h\"",
         ""},
        {"game/minigames/mixer/Slot.cpp", "#include \"game/minigames/mixer/WheelContainer.h\"", ""},
        {"game/minigames/mixer/NewPiece.cpp", "#include \"game/minigames/mixer/Slot.h\"", ""},
        {"game/minigames/mixer/Mixer.cpp", "#include \"game/minigames/mixer/Band.h\"", ""},
        {"game/minigames/mixer/WndMixerStats.cpp", "#include \"game/minigames/mixer/Mixer.h\"", ""},
        {"game/minigames/mixer/MixerTypes.cpp", "#include \"game/minigames/mixer/WndMixerStats.h\"",
         ""},
        {"game/minigames/mixer/Slot.cpp", "#include \"game/minigames/mixer/Mixer.h\"",
         "game/minigames/mixer [pieces] may not include game/minigames/mixer [game]"},
        {"game/minigames/mixer/MixerWorld.h", "#include \"game/minigames/mixer/Slot.h\"",
         "game/minigames/mixer [world] may not include game/minigames/mixer [pieces]"},
        {"game/minigames/mixer/MixerColorTable.cpp",
         "#include \"game/minigames/mixer/MixerWorld.h\"",
         "game/minigames/mixer [rules] may not include game/minigames/mixer [world]"},
        {"game/minigames/mixer/Mixer.cpp", "#include \"game/minigames/mixer/WndMixerStats.h\"",
         "game/minigames/mixer [game] may not include game/minigames/mixer [windows]"},
        {"game/minigames/mixer/WndMixerStats.cpp", "#include \"game/minigames/mixer/MixerTypes.h\"",
         "game/minigames/mixer [windows] may not include game/minigames/mixer [registration]"},
        {"game/minigames/mixer/parts/Thing.cpp", "#include \"game/minigames/mixer/Slot.h\"",
         "the file's folder is not in the layering table"},
        {"game/minigames/sandalwood/Mentor.cpp",
         "#include \"game/minigames/sandalwood/ProductBag.h\"", ""},
        {"game/minigames/sandalwood/Mentor.cpp",
         "#include \"game/minigames/sandalwood/Sandalwood.h\"",
         "game/minigames/sandalwood [pieces] may not include game/minigames/sandalwood [game]"},
        {"game/minigames/meditation/ThoughtSpawner.cpp",
         "#include \"game/minigames/meditation/MeditationMiniGame.h\"",
         "game/minigames/meditation [pieces] may not include game/minigames/meditation [game]"},
        {"game/minigames/customization/DressItemPalette.cpp",
         "#include \"game/minigames/customization/CustomizeJadeGame.h\"",
         "game/minigames/customization [pieces] may not include game/minigames/customization "
         "[game]"},
        // The shell: the windows over their parts, the registration list on top.
        {"game/shell/WndCredits.cpp", "#include \"game/shell/CreditLine.h\"", ""},
        {"game/shell/SublevelAction.cpp", "#include \"game/shell/WndLevelSelectorX.h\"", ""},
        {"game/shell/ShellTypes.cpp", "#include \"game/shell/WndMainMenu.h\"", ""},
        {"game/shell/ShellReport.cpp", "#include \"game/shell/WndOptions.h\"",
         "game/shell [parts] may not include game/shell [windows]"},
        {"game/shell/WndMainMenu.cpp", "#include \"game/shell/ShellTypes.h\"",
         "game/shell [windows] may not include game/shell [registration]"},
        // Layers inside the core: a topic folder includes the ones below it; the core's
        // own files (start-up, loop) sit on top.
        {"game/core/windows/WndLoading.cpp", "#include \"game/core/activity/BaseActivity.h\"", ""},
        {"game/core/GameLoop.cpp", "#include \"game/core/windows/WndLoading.h\"", ""},
        {"game/core/script/LuaReading.cpp", "#include \"game/core/windows/WndLoading.h\"",
         "game/core/script may not include game/core/windows"},
        {"game/core/entity/Entity.cpp", "#include \"game/core/game/BaseGame.h\"",
         "game/core/entity may not include game/core/game"},
        {"game/core/windows/WndLoading.cpp", "#include \"game/core/GameLoop.h\"",
         "game/core/windows may not include game/core"},
        // Layers inside the spa: the rules under the floor's pieces, the level over them,
        // the registration lists on top.
        {"game/spa/customers/Customer.cpp", "#include \"game/spa/rules/CustomerMessages.h\"", ""},
        {"game/spa/level/BaseLevel.cpp", "#include \"game/spa/workers/Jade.h\"", ""},
        {"game/spa/SpaTypes.cpp", "#include \"game/spa/level/BaseLevel.h\"", ""},
        {"game/spa/navigation/PathPlanner.cpp", "#include \"game/spa/stations/Station.h\"",
         "game/spa/navigation may not include game/spa/stations"},
        {"game/spa/rules/StationKinds.cpp", "#include \"game/spa/stations/Station.h\"",
         "game/spa/rules may not include game/spa/stations"},
        {"game/spa/customers/Customer.cpp", "#include \"game/spa/workers/Worker.h\"",
         "game/spa/customers may not include game/spa/workers"},
        {"game/spa/level/BaseLevel.cpp", "#include \"game/spa/SpaTypes.h\"",
         "game/spa/level may not include game/spa"},
        // The floor's pieces ask their day through the floor, never the level.
        {"game/spa/villain/Villain.cpp", "#include \"game/spa/floor/SpaFloor.h\"", ""},
        {"game/spa/workers/Worker.cpp", "#include \"game/spa/floor/SpaFloor.h\"", ""},
        {"game/spa/workers/Worker.cpp", "#include \"game/spa/level/BaseLevel.h\"",
         "game/spa/workers may not include game/spa/level"},
        {"game/spa/stations/Station.cpp", "#include \"game/spa/level/BaseLevel.h\"",
         "game/spa/stations may not include game/spa/level"},
        {"game/spa/floor/SpaFloor.cpp", "#include \"game/spa/stations/Station.h\"",
         "game/spa/floor may not include game/spa/stations"},
        // A pending include lets only its own folder through.
        {"game/spa/arrivals/LevelSpawnSite.cpp", "#include \"game/spa/level/BaseLevel.h\"", ""},
        {"game/spa/navigation/PathPlanner.cpp", "#include \"game/spa/level/BaseLevel.h\"",
         "game/spa/navigation may not include game/spa/level"},
        {"game/spa/stations/Station.cpp", "#include \"game/spa/workers/Worker.h\"",
         "game/spa/stations may not include game/spa/workers"},
    };
    // Check is called once per case with no other setup, so every rule it applies has to follow
    // from the file path and the line text alone.
    for (const TCase& c : cases) {
        const std::string reason = TIncludeRules::Check(c.file, c.line);
        // An empty fragment is tested by its first character rather than passed to find, since
        // find("") matches at position 0 of any string; an allowed case must therefore get an
        // empty reason, while a refused case only needs its fragment somewhere in the reason.
        if (c.reason[0] == '\0')
            EXPECT_EQ(reason, "") << c.file << ": " << c.line;
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos)
                << c.file << ": " << c.line << "\n  gave: " << reason;
    }
}

// A refusal names the including file's row and the included file's row as the table
// writes them, not every folder the including row reaches.
TEST(TIncludeRules, ARefusalNamesTheTwoRows)
{
    // Slot.cpp falls in the mixer's [pieces] row (no row names it) and Mixer.h in its [game] row,
    // so this include goes up a layer inside one flat folder.
    const std::string reason = TIncludeRules::Check("game/minigames/mixer/Slot.cpp",
                                                    "#include \"game/minigames/mixer/Mixer.h\"");
    // The reason must spell out the including row's own uses as the table writes them: [pieces]
    // uses [world], its next layer down.
    EXPECT_NE(reason.find("game/minigames/mixer [pieces] uses game/minigames/mixer [world]"),
              std::string::npos)
        << reason;
    // It must also show the included row's uses, [game] uses [pieces], which is what makes the
    // include point upward.
    EXPECT_NE(reason.find("game/minigames/mixer [game] uses game/minigames/mixer [pieces]"),
              std::string::npos)
        << reason;
    // Through its lowest layer [pieces] reaches engine units as well, so any "engine/" in the text
    // would mean the whole transitive reach was printed instead of the two rows' direct uses.
    EXPECT_EQ(reason.find("engine/"), std::string::npos) << reason;

    // The lowest row of the table has nothing below it, which tests how an empty list of uses is
    // worded.
    const std::string lowest = TIncludeRules::Check(
        "engine/platform/TFileSystem.cpp", "#include \"engine/foundation/core/TString.h\"");
    // engine/platform's line must read "uses nothing" rather than an empty list after "uses".
    EXPECT_NE(lowest.find("engine/platform uses nothing"), std::string::npos) << lowest;
    // The included row's line shows core above platform, so the include runs against the direction
    // of the table.
    EXPECT_NE(lowest.find("engine/foundation/core uses engine/platform"), std::string::npos)
        << lowest;
}

// Every row of a flat folder's layers reaches outside the folder through its lowest
// layer, and the area list reaches every layer through the registration rows.
TEST(TIncludeRules, LayersOfAFlatFolderStayInItsArea)
{
    // FolderOf drops the " [layer]" suffix of a layer row's name, here leaving the minigame's
    // folder.
    EXPECT_EQ(TIncludeRules::FolderOf("game/minigames/mixer [pieces]"), "game/minigames/mixer");
    // A folder's own row has no suffix, so the name comes back unchanged.
    EXPECT_EQ(TIncludeRules::FolderOf("game/spa/level"), "game/spa/level");
    // UnitReach leaves the row itself out, so [pieces] is checked only against rows below it, rows
    // beside it and the row above it.
    const std::set<std::string> pieces = TIncludeRules::UnitReach("game/minigames/mixer [pieces]");
    // [rules] is a lower layer in the same folder, so [pieces] reaches it.
    EXPECT_NE(pieces.count("game/minigames/mixer [rules]"), 0u);
    // game/spa lies outside the mixer folder and is reached by [pieces] too.
    EXPECT_NE(pieces.count("game/spa"), 0u);
    // [game] sits above [pieces], so a piece may not reach it; this is the rule the Slot.cpp
    // refusal above depends on.
    EXPECT_EQ(pieces.count("game/minigames/mixer [game]"), 0u);
    // "game/areas" is taken here as a row name; the loop below expects its reach to hold every
    // minigame and shell row.
    const std::set<std::string> areas = TIncludeRules::UnitReach("game/areas");
    for (const std::string& unit : TIncludeRules::Units()) {
        // rfind with position 0 can only match at the start, so this tests for a prefix; the
        // "game/shell" prefix takes in the shell's folder row and its "game/shell [layer]" rows
        // alike.
        if (unit.rfind("game/minigames/", 0) == 0 || unit.rfind("game/shell", 0) == 0) {
            EXPECT_NE(areas.count(unit), 0u) << unit;
        }
    }
}

// In a tree, an include that goes up a layer is reported by file and line, and a file a
// row names that the folder no longer holds is reported by row and name.
TEST(TIncludeRules, ATreeReportsUpwardIncludesAndGoneNames)
{
    namespace fs = std::filesystem;
    // A folder of its own, also when two runs of the suite overlap.
    const fs::path root =
        fs::temp_directory_path() / ("layering-tree-" + std::to_string(std::random_device()()));
    // The random suffix makes a clash unlikely but not impossible, so any folder left over under
    // the same name is cleared first, and the scan sees only the two files written below.
    fs::remove_all(root);
    // Only the mixer folder is made, so every file a mixer row names other than Mixer.h is
    // missing, and the whole game/shell folder is missing.
    fs::create_directories(root / "game/minigames/mixer");
    // Mixer.h exists, so the [game] row's name Mixer must not come back as gone; the last loop of
    // the test checks this.
    std::ofstream(root / "game/minigames/mixer/Mixer.h") << "#pragma once\n";
    // The include sits on the second line, after a comment line, so a where of "Slot.cpp:2" shows
    // that lines are counted from 1 and that a comment line still counts.
    std::ofstream(root / "game/minigames/mixer/Slot.cpp")
        << "// a piece\n#include \"game/minigames/mixer/Mixer.h\"\n";
    // TViolation holds std::string members, so the results own their text and stay valid after the
    // folder is removed.
    const std::vector<TIncludeRules::TViolation> violations = TIncludeRules::CheckTree(root);
    // The folder is removed before any expectation runs, so a failing check cannot leave it
    // behind.
    fs::remove_all(root);

    // A violation matches when its where equals the given text exactly and its line contains the
    // given text anywhere.
    auto reported = [&](const std::string& where, const std::string& line) {
        for (const TIncludeRules::TViolation& v : violations)
            if (v.where == where && v.line.find(line) != std::string::npos)
                return true;
        return false;
    };
    // The upward include is reported by "path:line", with the path taken relative to the scanned
    // root, not as an absolute temporary path.
    EXPECT_TRUE(reported("game/minigames/mixer/Slot.cpp:2", "game/minigames/mixer/Mixer.h"));
    // A gone name is reported under the rules source's path with no line number, and its line
    // reads "row: name" with the name written without an extension.
    EXPECT_TRUE(
        reported("tests/layering/TIncludeRules.cpp", "game/minigames/mixer [world]: MixerWorld"));
    // The game/shell folder does not exist in this tree at all, yet its [registration] row's name
    // is still reported as gone.
    EXPECT_TRUE(
        reported("tests/layering/TIncludeRules.cpp", "game/shell [registration]: ShellTypes"));
    // Compared exactly, since a substring search for this text could also match a longer name of
    // the same row.
    for (const TIncludeRules::TViolation& v : violations)
        EXPECT_NE(v.line, "game/minigames/mixer [game]: Mixer") << "Mixer.h is there";
}

// The real repository must hold every rule, so a new upward include, a new folder with no row, or
// a stale name in a row fails here.
TEST(TIncludeRules, TheSourceTreeKeepsThem)
{
    // VELMORA_SOURCE_DIR has to be defined at compile time as a string holding the repository
    // root.
    const std::string root = VELMORA_SOURCE_DIR;
    // A known file is checked first, so the scan is never run on a folder that is not the
    // repository and a wrong root cannot pass with no violations.
    ASSERT_TRUE(std::filesystem::exists(root + "/engine/foundation/core/TString.h"));
    // Each violation gives its own failure rather than stopping at the first, so one run lists
    // every file, line and reason to be dealt with.
    for (const TIncludeRules::TViolation& v : TIncludeRules::CheckTree(root))
        ADD_FAILURE() << v.where << ": " << v.line << "\n  " << v.reason;
}

} // namespace
