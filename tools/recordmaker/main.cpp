// recordmaker: writes a player's progress record into a data folder through the game's
// own record code (GameUserData, UserManager), so that scripts can start the game on a
// record without playing the days first (screenshots of the level selector, walk-throughs
// from the middle of the game). A tool for tests and screenshots; never part of the
// shipped game.

#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "tools/support/GameContent.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"
#include "tools/support/ToolOptions.h"
#include "tools/support/session/GameSession.h"

#include <cstdio>
#include <string>

namespace {

using namespace YOLT::Velmora;
using YOLT::Core::GameUserData;
using YOLT::Core::MiniGame;

// Writes a made-up progress record for one player into a data folder, using the game's own record
// and save code. Make reads the options, finds the content folder and makes the data folder, then
// starts a GameSession. Only after that does it ask for the game object, replace its user data
// with the record from MakeRecord, save it through UserManager and stop the session. A line the
// tool cannot read is answered with the usage line, a refused value exits with 2, and any failure
// after that exits with 1. kDayCount is every sublevel of every level, which bounds --won and
// --expert.
constexpr int kDayCount = GameUserData::kLevelCount * GameUserData::kSublevelCount;

const TToolHelp kHelp{
    "recordmaker", "--data DIR [OPTIONS]",
    "Writes a player's progress record into a data folder, as the game stores it.",
    "  --data DIR          the player's data folder (made when missing); the game reads it\n"
    "                      as its XDG_DATA_HOME\n"
    "  --player NAME       the player whose record it is, made current (default Mira)\n"
    "  --won N             the first N days of the map won, in order (default 0); the day\n"
    "                      after them is the newest playable one\n"
    "  --expert N          the first N of the won days won at expert (default 0)\n"
    "  --money X           the money and the earnings (default 0)\n"
    "  --minigames N       the first N minigames unlocked in the side bar (default 0)\n"
    "  --wardrobe N        the dress details up to variant N (0 to 3) and, from 1, every\n"
    "                      colour swatch unlocked, as the levels that give them leave them\n"
    "                      (default 0)\n"
    "  --new-level yes     the newest playable day, when it is a level's first, is that\n"
    "                      level's newly unlocked one: its button opens the level's story\n"
    "                      (and starting minigame) first, as after the day before it\n"
    "  --content DIR       the folder whose assets/ is the game's content (default: the\n"
    "                      build's)\n"};

// The defaults here are what the record gets when an option is left out; --data has none and must
// be given.
struct Options
{
    std::string content; // empty: the build's, found beside the tool
    std::string data;
    std::string player = "Mira";
    // ReadOptions keeps both counts from 0 to kDayCount and requires expert to be no more than
    // won.
    int64_t won = 0;
    int64_t expert = 0;
    // Read as a double from 0 to 1e9, then stored as a float for both the money and the earnings.
    double money = 0.0;
    int64_t miniGames = 0;
    // From 0 to 3; 0 leaves the dress details and swatches as a new record has them.
    int64_t wardrobe = 0;
    bool newLevel = false;
};

// What reading the command line came to.
enum class Reading
{
    // Given only when a data folder and a non-empty player are set and expert does not exceed won.
    kRead,
    kWrongLine, // answered with the usage line
    kBadValue   // a value refused with its own message
};

Reading ReadOptions(int argc, char** argv, Options& options)
{
    // Every option takes a value, so the loop moves two words at a time; a last word with no value
    // after it, such as a lone "--data", is a wrong line.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (i + 1 >= argc)
            return Reading::kWrongLine;
        const char* value = argv[++i];
        // Both folder options share one reader, which picks the field to fill from the word; if an
        // option is repeated, the last one counts.
        if (word == "--data" || word == "--content") {
            if (!ReadFolderOption("recordmaker", word.c_str(), value,
                                  word == "--data" ? options.data : options.content))
                return Reading::kBadValue;
        } else if (word == "--player") {
            // Any text is taken here; an empty name is refused only after the loop.
            options.player = value;
        } else if (word == "--won") {
            if (!ReadWholeNumber("recordmaker", "--won", value, 0, kDayCount, options.won))
                return Reading::kBadValue;
        } else if (word == "--expert") {
            if (!ReadWholeNumber("recordmaker", "--expert", value, 0, kDayCount, options.expert))
                return Reading::kBadValue;
        } else if (word == "--money") {
            if (!ReadNumber("recordmaker", "--money", value, 0.0, 1e9, options.money))
                return Reading::kBadValue;
        } else if (word == "--minigames") {
            if (!ReadWholeNumber("recordmaker", "--minigames", value, 0,
                                 GameUserData::kMiniGameCount, options.miniGames))
                return Reading::kBadValue;
        } else if (word == "--new-level") {
            // Only the exact words "yes" and "no" are taken, so "Yes" or "1" is refused with its
            // own message.
            if (std::string(value) != "yes" && std::string(value) != "no") {
                std::fprintf(stderr, "recordmaker: --new-level is yes or no, not \"%s\"\n", value);
                return Reading::kBadValue;
            }
            options.newLevel = std::string(value) == "yes";
        } else if (word == "--wardrobe") {
            if (!ReadWholeNumber("recordmaker", "--wardrobe", value, 0, 3, options.wardrobe))
                return Reading::kBadValue;
        } else {
            return Reading::kWrongLine;
        }
    }
    if (options.data.empty() || options.player.empty())
        return Reading::kWrongLine;
    // Checked after the loop because the options can come in any order.
    if (options.expert > options.won) {
        std::fprintf(stderr, "recordmaker: --expert %lld is more than the %lld days won\n",
                     static_cast<long long>(options.expert), static_cast<long long>(options.won));
        return Reading::kBadValue;
    }
    return Reading::kRead;
}

// The record of a player who won the first won days (the first expert of them at
// expert), as the last of them left it: the selector shows the progress as new.
GameUserData MakeRecord(const Options& options)
{
    GameUserData record;
    // Days are numbered across levels: day d is sublevel d % kSublevelCount of level d /
    // kSublevelCount.
    for (int day = 0; day < options.won; ++day) {
        const int level = day / GameUserData::kSublevelCount;
        const int sublevel = day % GameUserData::kSublevelCount;
        record.SetSublevelState(level, sublevel,
                                day < options.expert ? GameUserData::kPassedExpert
                                                     : GameUserData::kPassed);
        record.SetBestScore(level, sublevel, 100.0f);
    }
    // The newest day is the one after the won days; when every day is won it becomes the last day,
    // which is already passed.
    const int newest = static_cast<int>(options.won < kDayCount ? options.won : kDayCount - 1);
    const int level = newest / GameUserData::kSublevelCount;
    const int sublevel = newest % GameUserData::kSublevelCount;
    // Only a locked day is made playable, so the clamped last day keeps its passed or expert
    // state.
    if (record.GetSublevelState(level, sublevel) == GameUserData::kLocked)
        record.SetSublevelState(level, sublevel, GameUserData::kPlayable);
    record.OnNotifyNewSublevelReached(level, sublevel);
    // Only the first sublevel of a level after the first can be marked as the new level.
    if (options.newLevel && sublevel == 0 && level > 0)
        record.SetNewLevel(level);
    record.SetMoney(static_cast<float>(options.money));
    record.SetEarnings(static_cast<float>(options.money));
    // Minigames are unlocked in their enum order, so --minigames 2 launches values 0 and 1.
    for (int game = 0; game < options.miniGames; ++game)
        record.SetMiniGameLaunched(static_cast<MiniGame>(game));
    // Any wardrobe of 1 or more unlocks every swatch of every dress part; only the detail level
    // depends on N.
    if (options.wardrobe > 0) {
        record.RaiseDressDetail(static_cast<uint16_t>(options.wardrobe));
        for (int swatch = 0;
             swatch < GameUserData::kDressPartCount * GameUserData::kSwatchesPerPart; ++swatch)
            record.UnlockSwatch(swatch);
    }
    // Enough stock that the side bar's reminders stay away.
    record.SetIncenseStock(options.miniGames > 0 ? 5 : 0);
    return record;
}

int Make(int argc, char** argv)
{
    Options options;
    const Reading reading = ReadOptions(argc, argv, options);
    // A refused value has already printed its own message, so it returns 2 without the usage line.
    if (reading == Reading::kWrongLine)
        return UsageError(kHelp);
    if (reading == Reading::kBadValue)
        return 2;
    // An empty result from FindGameContent means no content was found, and the check below stops
    // the tool.
    if (options.content.empty())
        options.content = FindGameContent("recordmaker", "--content DIR");
    // The content is checked before the data folder is made, so a missing content folder creates
    // nothing.
    if (options.content.empty() || !MakeOutputFolder("recordmaker", options.data))
        return 1;
    GameSession::Options start;
    start.content = options.content;
    start.data = options.data;
    start.player = options.player;
    GameSession session;
    std::string error;
    if (!session.Start(start, error)) {
        std::fprintf(stderr, "recordmaker: %s\n", error.c_str());
        return 1;
    }
    // The game object is looked up only once the session has started.
    YOLT::Core::BaseGame* game = YOLT::Core::BaseGame::Instance();
    if (game == nullptr) {
        std::fprintf(stderr, "recordmaker: the game object did not start\n");
        return 1;
    }
    // The whole record is replaced, so anything the session loaded for this player is overwritten.
    game->GetUserData() = MakeRecord(options);
    // A record the player file did not take is no record made: the game would not read it.
    const bool saved = YOLT::Core::UserManager::Instance().SaveUserData(game->GetUserData());
    // The session is stopped on both outcomes of the save, and before anything is reported.
    session.Stop();
    if (!saved) {
        std::fprintf(stderr,
                     "recordmaker: %s: the record could not be saved in %s (the log says why)\n",
                     options.player.c_str(), options.data.c_str());
        return 1;
    }
    // The summary goes to standard output; all errors above go to the standard error stream.
    std::printf("recordmaker: %s: %lld days won (%lld at expert), money %.0f, %lld minigames\n",
                options.player.c_str(), static_cast<long long>(options.won),
                static_cast<long long>(options.expert), options.money,
                static_cast<long long>(options.miniGames));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // RunTool is handed the help text along with Make.
    return RunTool(kHelp, argc, argv, &Make);
}
