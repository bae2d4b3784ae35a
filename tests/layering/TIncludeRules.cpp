#include "tests/layering/TIncludeRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

struct TUnit
{
    // The row's name: its folder, or for a layer of a flat folder "folder [layer]".
    const char* name;
    std::vector<std::string> uses;           // rows directly below that it may include
    std::vector<std::string> libraryHeaders; // codec headers it may include in <>
    // The unit is the files of its folder alone: each subfolder needs a row of its own.
    bool ownFilesOnly = false;
    // A layer of a flat folder (the folder's own files alone): the files it holds, named
    // without their extension. A layer with none holds every file of the folder that no
    // other layer names.
    std::vector<std::string> files = {};
};

// Lowest first. A unit's uses are followed through, so each row names only the units
// directly below it. The build's libraries (CMakeLists.txt) link along the same lines.
const TUnit kUnits[] = {
    {"engine/platform", {}, {}},
    {"engine/foundation/core", {"engine/platform"}, {}},
    {"engine/foundation/math", {}, {}},
    {"engine/foundation/files", {"engine/foundation/core"}, {}},
    {"engine/foundation/xml", {"engine/foundation/files"}, {"zlib.h"}},
    {"engine/foundation/assets", {"engine/foundation/files"}, {}},
    {"engine/foundation/prefs", {"engine/foundation/xml"}, {}},
    {"engine/foundation/seams", {"engine/foundation/core"}, {}},
    {"engine/foundation/host", {"engine/foundation/seams", "engine/foundation/files"}, {}},
    {"engine/foundation/app",
     {"engine/foundation/host", "engine/foundation/prefs", "engine/foundation/assets",
      "engine/foundation/math"},
     {"zlib.h"}},
    {"engine/script/lua", {}, {}},
    {"engine/script",
     {"engine/script/lua", "engine/foundation/host", "engine/foundation/prefs",
      "engine/foundation/assets", "engine/foundation/math"},
     {}},
    // Graphics, from the software device up to the folder that plugs it into the engine.
    {"engine/graphics/device", {"engine/foundation/core", "engine/foundation/math"}, {}},
    {"engine/graphics/image",
     {"engine/foundation/files"},
     {"png.h", "pngconf.h", "jpeglib.h", "jerror.h"}},
    // The graphics core: renderer, display, textures.
    {"engine/graphics",
     {"engine/graphics/device", "engine/graphics/image", "engine/foundation/host",
      "engine/foundation/prefs", "engine/foundation/assets"},
     {},
     true},
    {"engine/graphics/anim", {"engine/graphics"}, {}},
    {"engine/graphics/model", {"engine/graphics"}, {}},
    {"engine/graphics/vector", {"engine/graphics"}, {}},
    {"engine/graphics/text", {"engine/graphics/vector"}, {}},
    {"engine/graphics/sprite", {"engine/graphics/anim", "engine/script"}, {}},
    {"engine/graphics/particles", {"engine/graphics/anim", "engine/script"}, {}},
    {"engine/graphics/install",
     {"engine/graphics/sprite", "engine/graphics/particles", "engine/graphics/model",
      "engine/graphics/text", "engine/foundation/app"},
     {}},
    {"engine/sound",
     {"engine/foundation/app"},
     {"vorbis/vorbisfile.h", "vorbis/codec.h", "ogg/ogg.h"}},
    // The window toolkit: windows reach the manager through TWindowServices (window/).
    {"engine/ui/message", {"engine/script"}, {}},
    // Windows take their events (TEvent) from the application layer.
    {"engine/ui/window", {"engine/ui/message", "engine/graphics", "engine/foundation/app"}, {}},
    {"engine/ui/widgets", {"engine/ui/window", "engine/graphics/text", "engine/sound"}, {}},
    {"engine/ui/manager", {"engine/ui/window"}, {}},
    {"engine/ui/script", {"engine/ui/widgets", "engine/ui/manager"}, {}},
    {"engine/ui/install", {"engine/ui/script"}, {}},
    // The game's framework, layer by layer. Its lowest folders build on the engine's top.
    {"game/core/script", {"engine/ui/install", "engine/graphics/install"}, {}},
    {"game/core/ai", {"game/core/script"}, {}},
    {"game/core/anim", {"game/core/script"}, {}},
    {"game/core/nav", {"game/core/script"}, {}},
    {"game/core/sound", {"game/core/script"}, {}},
    {"game/core/data", {"game/core/sound"}, {}},
    {"game/core/entity", {"game/core/ai", "game/core/data"}, {}},
    {"game/core/graphics", {"game/core/entity", "game/core/anim"}, {}},
    // The game object (BaseGame): players, screen, asset maps and activities' stack.
    {"game/core/game", {"game/core/graphics"}, {}},
    {"game/core/display", {"game/core/game"}, {}},
    {"game/core/activity", {"game/core/display", "game/core/nav"}, {}},
    {"game/core/widgets", {"game/core/display"}, {}},
    {"game/core/windows", {"game/core/activity", "game/core/widgets"}, {}},
    // The core's start-up, loop and the window classes' list.
    {"game/core", {"game/core/windows"}, {}, true},
    // The spa, layer by layer: the rules (messages, kinds, class-wide tables) under the
    // floor's pieces, the level over all of them, the registration lists on top.
    {"game/spa/rules", {"game/core"}, {}},
    {"game/spa/navigation", {"game/spa/rules"}, {}},
    // What the floor's pieces ask of their day, served by the level (SpaFloor).
    {"game/spa/floor", {"game/spa/rules"}, {}},
    {"game/spa/decorations", {"game/core"}, {}},
    {"game/spa/treatments", {"game/spa/decorations", "game/spa/floor"}, {}},
    {"game/spa/stations", {"game/spa/treatments"}, {}},
    {"game/spa/customers", {"game/spa/stations", "game/spa/navigation"}, {}},
    {"game/spa/workers", {"game/spa/stations", "game/spa/navigation"}, {}},
    {"game/spa/villain", {"game/spa/navigation", "game/spa/floor"}, {}},
    {"game/spa/food", {"game/spa/customers", "game/spa/workers"}, {}},
    {"game/spa/ambient", {"game/spa/customers", "game/spa/workers"}, {}},
    {"game/spa/arrivals", {"game/spa/customers", "game/spa/villain"}, {}},
    {"game/spa/tutorial", {"game/spa/stations"}, {}},
    {"game/spa/reminders", {"game/spa/customers", "game/spa/tutorial"}, {}},
    {"game/spa/ui", {"game/core"}, {}},
    {"game/spa/purchase", {"game/spa/workers"}, {}},
    {"game/spa/level",
     {"game/spa/arrivals", "game/spa/food", "game/spa/ambient", "game/spa/reminders", "game/spa/ui",
      "game/spa/purchase"},
     {}},
    {"game/spa", {"game/spa/level"}, {}, true},
    // The shell (menus, players, the level selector) may use the spa's records and
    // rules; a minigame uses the core, and the spa only where its play is the spa's
    // (the Mixer serves the spa's treatments). No minigame includes another.
    //
    // These folders are flat, so their layers are rows of named files: the parts the
    // windows are drawn with under the windows, the registration list on top.
    {"game/shell [parts]",
     {"game/spa"},
     {},
     true,
     {"CreditLine", "InstructionsSpider", "MiniGameDifficultyTable", "ShellReport"}},
    {"game/shell [windows]", {"game/shell [parts]"}, {}, true, {}},
    {"game/shell [registration]", {"game/shell [windows]"}, {}, true, {"ShellTypes"}},
    // A minigame, layer by layer: its rules (plain numbers and tables), its world (what
    // its pieces ask of the game they are in), the pieces (entities and their states,
    // every file not named), the game (the activity and what it alone uses), its windows
    // and its registration. A piece asks its world, never the game.
    {"game/minigames/mixer [rules]",
     {"game/spa"},
     {},
     true,
     {"ConveyorBeltConfig", "MixerColorTable", "MixerEvents", "MixerResult", "MixerTier"}},
    {"game/minigames/mixer [world]", {"game/minigames/mixer [rules]"}, {}, true, {"MixerWorld"}},
    {"game/minigames/mixer [pieces]", {"game/minigames/mixer [world]"}, {}, true, {}},
    {"game/minigames/mixer [game]",
     {"game/minigames/mixer [pieces]"},
     {},
     true,
     {"Mixer", "MixerEffects", "MixerTutorialTargets"}},
    {"game/minigames/mixer [windows]",
     {"game/minigames/mixer [game]"},
     {},
     true,
     {"MixerTutorialButtonWindow", "WndMixerStats"}},
    {"game/minigames/mixer [registration]",
     {"game/minigames/mixer [windows]"},
     {},
     true,
     {"MixerTypes"}},
    {"game/minigames/sandalwood [rules]",
     {"game/core"},
     {},
     true,
     {"ProductBag", "ProductId", "UniformDraw"}},
    {"game/minigames/sandalwood [world]",
     {"game/minigames/sandalwood [rules]"},
     {},
     true,
     {"SandalwoodWorld"}},
    {"game/minigames/sandalwood [pieces]", {"game/minigames/sandalwood [world]"}, {}, true, {}},
    {"game/minigames/sandalwood [game]",
     {"game/minigames/sandalwood [pieces]"},
     {},
     true,
     {"Sandalwood"}},
    {"game/minigames/sandalwood [windows]",
     {"game/minigames/sandalwood [game]"},
     {},
     true,
     {"WndSandalwoodStats"}},
    {"game/minigames/sandalwood [registration]",
     {"game/minigames/sandalwood [windows]"},
     {},
     true,
     {"SandalwoodTypes"}},
    {"game/minigames/meditation [rules]",
     {"game/core"},
     {},
     true,
     {"CatchIntervals", "RelaxedLevel", "StressingThoughtParams", "ThoughtParams"}},
    {"game/minigames/meditation [world]",
     {"game/minigames/meditation [rules]"},
     {},
     true,
     {"MeditationWorld"}},
    {"game/minigames/meditation [pieces]", {"game/minigames/meditation [world]"}, {}, true, {}},
    {"game/minigames/meditation [game]",
     {"game/minigames/meditation [pieces]"},
     {},
     true,
     {"MeditationMiniGame"}},
    {"game/minigames/meditation [windows]",
     {"game/minigames/meditation [game]"},
     {},
     true,
     {"WndMeditationStats"}},
    {"game/minigames/meditation [registration]",
     {"game/minigames/meditation [windows]"},
     {},
     true,
     {"MeditationTypes"}},
    // The dressing screen has no rules of its own and no windows.
    {"game/minigames/customization [world]", {"game/core"}, {}, true, {"CustomizeWorld"}},
    {"game/minigames/customization [pieces]",
     {"game/minigames/customization [world]"},
     {},
     true,
     {}},
    {"game/minigames/customization [game]",
     {"game/minigames/customization [pieces]"},
     {},
     true,
     {"CustomizeJadeGame"}},
    {"game/minigames/customization [registration]",
     {"game/minigames/customization [game]"},
     {},
     true,
     {"CustomizationTypes"}},
    // The list of the game's areas: it names every area's registration call.
    {"game/areas",
     {"game/shell [registration]", "game/minigames/mixer [registration]",
      "game/minigames/sandalwood [registration]", "game/minigames/meditation [registration]",
      "game/minigames/customization [registration]"},
     {}},
};

// Includes that still go up a layer inside an area: from a unit's folder to one file, each
// group with the reason the rows above do not hold for it yet. They are to go, not to be
// added to: an include not listed here that breaks a row is refused, and a pair that no
// file uses any more is reported (CheckTree), so the list only shrinks.
struct TPendingInclude
{
    const char* unit;   // the including unit's row
    const char* target; // the included file
};

const TPendingInclude kPendingIncludes[] = {
    // The level's own views and fronts that still sit beside the pieces: the spawners'
    // site of the level, the purchase mode in front of it and the day's results window;
    // and the customers' patience time, a class-wide number the level keeps.
    {"game/spa/arrivals", "game/spa/level/BaseLevel.h"},
    {"game/spa/customers", "game/spa/level/BaseLevel.h"},
    {"game/spa/purchase", "game/spa/level/BaseLevel.h"},
    {"game/spa/ui", "game/spa/level/BaseLevel.h"},
    // The same questions asked of the people on the floor (StationContacts, the cash
    // register's queue) and of the stations (a jar's delivery).
    {"game/spa/stations", "game/spa/customers/Customer.h"},
    {"game/spa/stations", "game/spa/workers/Jade.h"},
    {"game/spa/stations", "game/spa/workers/Janitor.h"},
    {"game/spa/stations", "game/spa/workers/MassageHelper.h"},
    {"game/spa/treatments", "game/spa/stations/Station.h"},
    {"game/spa/treatments", "game/spa/stations/StationEvents.h"},
    // The core: the dispatcher delivers to entities, the game object builds the
    // activities' manager, the music finds its asset map in the game object's stack, a
    // sprite builder asks the running activity, the screen fit finds a button.
    {"game/core/ai", "game/core/entity/Entity.h"},
    {"game/core/game", "game/core/activity/ActivityManager.h"},
    {"game/core/sound", "game/core/game/AssetMapStack.h"},
    {"game/core/graphics", "game/core/activity/ActivitySupport.h"},
    {"game/core/display", "game/core/widgets/YoltButton.h"},
};

const std::set<std::string> kStandardHeaders = {
    // C++
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype",
    "cerrno", "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath",
    "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal",
    "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar",
    "cwctype", "deque", "exception", "execution", "filesystem", "forward_list", "fstream",
    "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream",
    "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex",
    "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio",
    "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span",
    "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view",
    "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map",
    "unordered_set", "utility", "valarray", "variant", "vector", "version",
    // C
    "assert.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "limits.h", "locale.h",
    "math.h", "setjmp.h", "signal.h", "stdarg.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
    "string.h", "time.h", "uchar.h", "wchar.h", "wctype.h"};

const char kInterpreter[] = "engine/script/lua";
const char kPlatform[] = "engine/platform";
// The game's entry, beside the list of areas: it links every game area and calls each
// one's registration, so it may include any file of game/. It is checked as a file of
// that list's row.
const char kGameEntry[] = "game/main.cpp";
const char kGameEntryRow[] = "game/areas";

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsLayer(const TUnit& unit)
{
    return std::string(unit.name).find(" [") != std::string::npos;
}

// A file's name without its folder and extension.
std::string StemOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

bool Names(const TUnit& layer, const std::string& stem)
{
    return std::find(layer.files.begin(), layer.files.end(), stem) != layer.files.end();
}

// Whether another layer of the folder of layer names the file stem.
bool OtherLayerNames(const TUnit& layer, const std::string& stem)
{
    const std::string folder = TIncludeRules::FolderOf(layer.name);
    for (const TUnit& other : kUnits)
        if (&other != &layer && IsLayer(other) && TIncludeRules::FolderOf(other.name) == folder &&
            Names(other, stem))
            return true;
    return false;
}

bool Holds(const TUnit& unit, const std::string& path)
{
    const std::string folder = TIncludeRules::FolderOf(unit.name);
    if (!TIncludeRules::IsBelow(path, folder))
        return false;
    if (unit.ownFilesOnly && path.find('/', folder.size() + 1) != std::string::npos)
        return false;
    if (!IsLayer(unit))
        return true;
    const std::string stem = StemOf(path);
    return unit.files.empty() ? !OtherLayerNames(unit, stem) : Names(unit, stem);
}

// The unit a path belongs to: the row of its longest folder prefix in the table (of a
// flat folder's layers, the one that holds the file), or null.
const TUnit* UnitOf(const std::string& path)
{
    const TUnit* found = nullptr;
    size_t foundLength = 0;
    for (const TUnit& unit : kUnits) {
        const size_t length = TIncludeRules::FolderOf(unit.name).size();
        if (Holds(unit, path) && (found == nullptr || length > foundLength)) {
            found = &unit;
            foundLength = length;
        }
    }
    return found;
}

const TUnit* UnitNamed(const std::string& name)
{
    for (const TUnit& unit : kUnits)
        if (name == unit.name)
            return &unit;
    return nullptr;
}

// The units a unit may include: those it uses, and theirs, all the way down.
std::set<std::string> Reach(const TUnit& unit)
{
    std::set<std::string> reach;
    std::vector<std::string> pending = unit.uses;
    while (!pending.empty()) {
        std::string next = pending.back();
        pending.pop_back();
        if (!reach.insert(next).second)
            continue;
        if (const TUnit* below = UnitNamed(next))
            pending.insert(pending.end(), below->uses.begin(), below->uses.end());
    }
    return reach;
}

// The platform layer's backends: engine/platform/<backend>/. Its other subfolders
// (audio/) hold interfaces by topic.
const char* const kBackends[] = {"posix", "sdl"};

// A file of a backend folder, engine/platform/<backend>/.
bool IsBackendFile(const std::string& path)
{
    for (const char* backend : kBackends)
        if (TIncludeRules::IsBelow(path, std::string(kPlatform) + "/" + backend))
            return true;
    return false;
}

// "engine/platform/<backend>" for a backend's file, "" for any other path.
std::string BackendOf(const std::string& path)
{
    if (!IsBackendFile(path))
        return "";
    return path.substr(0, path.find('/', sizeof kPlatform));
}

// The source of a platform interface: a .cpp file of engine/platform/ outside the
// backends, the one place that chooses among the backends.
bool IsInterfaceSource(const std::string& path)
{
    const std::string extension = ".cpp";
    return TIncludeRules::IsBelow(path, kPlatform) && !IsBackendFile(path) &&
           path.size() > extension.size() &&
           path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}

// A row as the table writes it: "name uses a, b" ("uses nothing" for a lowest row).
std::string RowText(const TUnit& unit)
{
    std::string uses;
    for (const std::string& name : unit.uses)
        uses += (uses.empty() ? "" : ", ") + name;
    return std::string(unit.name) + " uses " + (uses.empty() ? "nothing" : uses);
}

const TPendingInclude* PendingFor(const TUnit& unit, const std::string& target)
{
    for (const TPendingInclude& pending : kPendingIncludes)
        if (unit.name == std::string(pending.unit) && target == pending.target)
            return &pending;
    return nullptr;
}

// used (when not null) collects the pending includes that let an include through.
std::string CheckQuoted(const std::string& file, const TUnit& unit, const std::string& target,
                        std::set<const TPendingInclude*>* used)
{
    if (!StartsWith(target, "engine/") && !StartsWith(target, "game/"))
        return "a quoted include names a file of engine/ or game/ by its full path from the "
               "repository root";
    if (TIncludeRules::IsBelow(target, kInterpreter) &&
        !TIncludeRules::IsBelow(file, kInterpreter)) {
        const std::string name = target.substr(sizeof kInterpreter);
        if (name.find('/') != std::string::npos || !StartsWith(name, "Lua"))
            return "outside the interpreter only its public headers (engine/script/lua/Lua*.h) "
                   "may be included";
    }
    if (IsBackendFile(target) && BackendOf(target) != BackendOf(file) && !IsInterfaceSource(file))
        return "a backend folder (engine/platform/<backend>/) is included only from that backend "
               "and the interface's own source (engine/platform/*.cpp)";
    const TUnit* targetUnit = UnitOf(target);
    if (targetUnit == nullptr)
        return "the included file's folder is not in the layering table";
    if (targetUnit == &unit || (file == kGameEntry && TIncludeRules::IsBelow(target, "game")))
        return "";
    const std::set<std::string> reach = Reach(unit);
    if (reach.count(targetUnit->name) != 0)
        return "";
    if (const TPendingInclude* pending = PendingFor(unit, target)) {
        if (used != nullptr)
            used->insert(pending);
        return "";
    }
    // The two rows say why: the including row reaches the rows below what it uses only.
    return std::string(unit.name) + " may not include " + targetUnit->name + " (the rows of " +
           "tests/layering/TIncludeRules.cpp: " + RowText(unit) + "; " + RowText(*targetUnit) + ")";
}

std::string CheckAngled(const std::string& file, const TUnit& unit, const std::string& header)
{
    // A backend folder below the platform layer may include what its system offers.
    if (IsBackendFile(file))
        return "";
    if (kStandardHeaders.count(header) != 0)
        return "";
    // The compiler's own vector intrinsics (emmintrin.h and the like) are no system's.
    const std::string intrinsics = "intrin.h";
    if (header.find('/') == std::string::npos && header.size() > intrinsics.size() &&
        header.compare(header.size() - intrinsics.size(), intrinsics.size(), intrinsics) == 0)
        return "";
    if (std::find(unit.libraryHeaders.begin(), unit.libraryHeaders.end(), header) !=
        unit.libraryHeaders.end())
        return "";
    return "system headers belong in engine/platform/<backend>/ (standard C and C++ headers, "
           "compiler intrinsics and the unit's codec libraries excepted)";
}

// The delimiter ('"' or '<') and the name of an include line; false for any other line.
bool ParseInclude(const std::string& text, char& delimiter, std::string& name)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#')
        return false;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0)
        return false;
    at = text.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (text[at] != '"' && text[at] != '<'))
        return false;
    delimiter = text[at];
    const size_t end = text.find(delimiter == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos)
        return false;
    name = text.substr(at + 1, end - at - 1);
    return true;
}

} // namespace

std::vector<std::string> TIncludeRules::Units()
{
    std::vector<std::string> names;
    for (const TUnit& unit : kUnits)
        names.push_back(unit.name);
    return names;
}

std::string TIncludeRules::FolderOf(const std::string& unit)
{
    return unit.substr(0, unit.find(" ["));
}

std::set<std::string> TIncludeRules::UnitReach(const std::string& name)
{
    const TUnit* unit = UnitNamed(name);
    return unit != nullptr ? Reach(*unit) : std::set<std::string>();
}

namespace {

std::string CheckLine(const std::string& file, const std::string& text,
                      std::set<const TPendingInclude*>* used)
{
    char delimiter = 0;
    std::string target;
    if (!ParseInclude(text, delimiter, target))
        return "";
    const TUnit* unit = file == kGameEntry ? UnitNamed(kGameEntryRow) : UnitOf(file);
    if (unit == nullptr)
        return "the file's folder is not in the layering table (tests/layering/TIncludeRules.cpp)";
    return delimiter == '"' ? CheckQuoted(file, *unit, target, used)
                            : CheckAngled(file, *unit, target);
}

} // namespace

std::string TIncludeRules::Check(const std::string& file, const std::string& text)
{
    return CheckLine(file, text, nullptr);
}

std::vector<TIncludeRules::TViolation> TIncludeRules::CheckTree(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const char* top : {"engine", "game"}) {
        const fs::path folder = fs::path(root) / top;
        if (!fs::exists(folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() &&
                (extension == ".h" || extension == ".cpp" || extension == ".inl"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());

    std::vector<TViolation> violations;
    // A file a layer names that its folder no longer holds: the name goes from the table.
    for (const TUnit& unit : kUnits)
        for (const std::string& stem : unit.files) {
            const std::string start = FolderOf(unit.name) + "/" + stem + ".";
            if (std::none_of(files.begin(), files.end(),
                             [&](const std::string& file) { return StartsWith(file, start); }))
                violations.push_back({"tests/layering/TIncludeRules.cpp",
                                      std::string(unit.name) + ": " + stem,
                                      "no .h, .cpp or .inl file of " + FolderOf(unit.name) +
                                          " is named so any more: remove the name from the row"});
        }
    std::set<const TPendingInclude*> used;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(root) / file);
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::string reason = CheckLine(file, text, &used);
            if (!reason.empty())
                violations.push_back({file + ":" + std::to_string(number), text, reason});
        }
    }
    for (const TPendingInclude& pending : kPendingIncludes)
        if (used.count(&pending) == 0)
            violations.push_back({"tests/layering/TIncludeRules.cpp",
                                  std::string(pending.unit) + " -> " + pending.target,
                                  "no file includes this any more: remove it from the pending "
                                  "includes"});
    return violations;
}

bool TIncludeRules::IsBelow(const std::string& path, const std::string& folder)
{
    return StartsWith(path, folder + "/");
}
