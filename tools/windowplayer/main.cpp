// windowplayer: the game in its real window with the spa bot taking part in it: the
// person or script at the window launches days, and the bot plays each one given (see
// WindowPlayer.h). A tool for walk-throughs and screenshots of the playing game; never
// part of the shipped game.

#include "engine/foundation/app/EngineMain.h"
#include "engine/foundation/core/TCommandLine.h"
#include "game/areas/GameAreas.h"
#include "game/core/GameLoop.h"
#include "game/core/GameStartup.h"
#include "tools/support/GameContent.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"
#include "tools/support/ToolOptions.h"
#include "tools/windowplayer/WindowPlayer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Velmora;

// The same help text serves both RunTool and every UsageError in Play, so options added to the
// parser should be described here too.
const TToolHelp kHelp{
    "windowplayer", "[OPTIONS] [-- GAME ARGUMENTS...]",
    "Runs the game in its window with the spa bot playing each given day, and a minigame's "
    "player each given minigame, once it is launched.",
    "  --day KEY:N         a day the bot plays, in the order given (e.g. spa1:1); repeatable;\n"
    "                      MeditationMiniGame:N plays the meditation at tier N with its\n"
    "                      player instead, once it runs (with a line every fifth click)\n"
    "  --pause KEY:N       the bot pauses that day of its --day days (the pause key, as a\n"
    "                      player presses it) once a guest has paid, so that the day stands\n"
    "                      still until whoever drives the window resumes or quits it\n"
    "  --minigame KEY      a minigame its player plays to its results, in the same order\n"
    "                      (e.g. Mixer, Sandalwood); repeatable\n"
    "  --seed N            the bot's seed (default 1)\n"
    "  --slow              the bot and the minigames' players act only every 2 s of game\n"
    "                      time, as a player who looks away between clicks\n"
    "  --journey           the whole game from the main menu on instead (see spabot\n"
    "                      --playthrough): every day the level selector marks, in order,\n"
    "                      with its story, starting minigame and shop, to the ending comic\n"
    "  --journey-days N    with --journey: ends after N days played\n"
    "  --shots DIR         with --journey: a screenshot of the window (ImageMagick's\n"
    "                      import) at each of the journey's moments, as DIR/MOMENT.png\n"
    "  -- ARGUMENTS        the rest goes to the game (e.g. --multiple \"options=player=Mira\");\n"
    "                      without -wd=DIR the game reads the build's content beside tools/\n"};

// Splits KEY:N at its last colon, so a key may itself contain colons; "spa1:1" gives key "spa1"
// and number 1, while ":3", "spa1" or "spa1:6" are rejected because the key is empty, there is no
// colon, or N falls outside 1 to 5.
bool ReadDay(const char* text, WindowPlayer::Day& day)
{
    const char* colon = std::strrchr(text, ':');
    int64_t number = 0;
    if (colon == nullptr || colon == text || !ParseWholeNumber(colon + 1, 1, 5, number))
        return false;
    // The key is copied out of the argument before TString takes it, since text runs on past the
    // colon.
    day.key = TString(std::string(text, colon).c_str());
    day.number = static_cast<int32_t>(number);
    return true;
}

// Marks each day of pauses among days; false, said, when one is not among them.
bool MarkPauses(const std::vector<WindowPlayer::Day>& pauses, std::vector<WindowPlayer::Day>& days)
{
    // A pause must match a day exactly by key and number, and minigames carry number 0, so no
    // --pause can ever name a minigame.
    for (const WindowPlayer::Day& pause : pauses) {
        auto day = std::find_if(days.begin(), days.end(), [&pause](const WindowPlayer::Day& d) {
            return d.key == pause.key && d.number == pause.number;
        });
        if (day == days.end()) {
            std::fprintf(stderr, "windowplayer: --pause %s:%d names no day given with --day\n",
                         pause.key.CStr(), pause.number);
            return false;
        }
        // Only the first matching day is marked, so with --day spa1:1 given twice, --pause spa1:1
        // pauses the first of the two; a pause given twice just marks it again.
        day->pause = true;
    }
    return true;
}

// Exit codes: 2 for a bad value or an unknown pause, 1 when no content is found or the player
// refuses, otherwise the game's own code.
int Play(int argc, char** argv)
{
    std::vector<WindowPlayer::Day> days;
    std::vector<WindowPlayer::Day> pauses;
    int64_t seed = 1;
    bool slow = false;
    WindowPlayer::JourneyOptions journey;
    // The game's argument list keeps this program's name first, as an ordinary command line would.
    std::vector<char*> game{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            // Everything after "--" goes to the game untouched, even words that look like this
            // tool's options.
            game.insert(game.end(), argv + i + 1, argv + argc);
            break;
        }
        if (option == "--slow") {
            slow = true;
            continue;
        }
        if (option == "--journey") {
            journey.on = true;
            continue;
        }
        // The options handled below all take a value, so an option with nothing after it, known or
        // not, is a usage error.
        if (i + 1 >= argc)
            return UsageError(kHelp);
        if (option == "--day" || option == "--pause") {
            WindowPlayer::Day day;
            if (!ReadDay(argv[++i], day)) {
                std::fprintf(stderr,
                             "windowplayer: %s must be KEY:N with N from 1 to 5, not \"%s\"\n",
                             option.c_str(), argv[i]);
                return 2;
            }
            (option == "--day" ? days : pauses).push_back(day);
        } else if (option == "--minigame") {
            // A minigame joins the same ordered list as the days, with number 0, so --day and
            // --minigame entries are played in the order they were given.
            days.push_back({TString(argv[++i]), 0});
        } else if (option == "--journey-days") {
            if (!ReadWholeNumber("windowplayer", "--journey-days", argv[++i], 1, 1000,
                                 journey.days))
                return 2;
        } else if (option == "--shots") {
            std::string folder;
            if (!ReadFolderOption("windowplayer", "--shots", argv[++i], folder))
                return 2;
            journey.shots = folder;
        } else if (option == "--seed") {
            // The upper bound keeps the seed within 32 bits, so the uint32_t cast when the player
            // is built loses nothing.
            if (!ReadWholeNumber("windowplayer", "--seed", argv[++i], 0, 0xffffffffLL, seed))
                return 2;
        } else {
            return UsageError(kHelp);
        }
    }
    // Without the journey the shots and the days' limit would wait forever for a journey
    // that never starts.
    if (!journey.on && (journey.days > 0 || !journey.shots.empty()))
        return UsageError(kHelp);
    // Pauses are matched only after all arguments are read, so --pause may come before the --day
    // it names.
    if (!MarkPauses(pauses, days))
        return 2;
    // The game looks for its content beside its executable, which is this tool's folder:
    // the build folder above it holds the content, unless the game's arguments name one.
    const bool contentGiven = std::any_of(game.begin() + 1, game.end(), [](const char* word) {
        // Only the game's own arguments are checked; argv[0] is skipped.
        return std::strncmp(word, "-wd=", 4) == 0;
    });
    std::string content;
    if (!contentGiven) {
        content = FindGameContent("windowplayer", "-- -wd=DIR");
        if (content.empty())
            return 1;
        content = "-wd=" + content;
        // The game list holds a pointer into content, so content must stay unchanged until
        // EngineMain has returned.
        game.push_back(content.data());
    }
    YOLT::Core::PrepareGameEngine();
    YOLT::Areas::AddGameAreas();
    WindowPlayer player(std::move(days), static_cast<uint32_t>(seed), slow);
    player.SetJourney(journey);
    // The player is installed as the game loop's turn observer before the engine starts, so it
    // sees every turn from the first.
    YOLT::Core::GameLoop::SetTurnObserver(&player);
    const int code = EngineMain(TCommandLine::Build(static_cast<int>(game.size()), game.data()), 0,
                                YOLT::Core::RunGame, false);
    // The observer is cleared before the player goes out of scope, so the loop keeps no pointer to
    // a destroyed player.
    YOLT::Core::GameLoop::SetTurnObserver(nullptr);
    // A refusal from the player turns the exit code into 1, even when the game itself ended
    // normally.
    return player.Refused() ? 1 : code;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, Play);
}
