// spabot: plays spa days headless with a bot, through the player's own mouse input on the
// real game (see bot/common/SpaSession.h and bot/day/SpaBot.h), and prints what each day
// came to.
// A tool for measuring the game (balance, speed, memory); never part of the shipped game.

#include "engine/graphics/image/TImageDecodeCounts.h"
#include "engine/platform/TProcessMemory.h"
#include "game/core/activity/ActivityManager.h"
#include "tools/spabot/bot/common/DayResult.h"
#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"
#include "tools/spabot/bot/runs/ActivityPlay.h"
#include "tools/spabot/bot/runs/BalanceChecks.h"
#include "tools/spabot/bot/runs/CatalogueDays.h"
#include "tools/spabot/bot/runs/Journey.h"
#include "tools/spabot/bot/runs/JourneyLine.h"
#include "tools/spabot/bot/runs/LogWatch.h"
#include "tools/spabot/bot/runs/SelectorVisit.h"
#include "tools/spabot/bot/runs/SoakRun.h"
#include "tools/support/GameContent.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"
#include "tools/support/ToolOptions.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace YOLT::Velmora;

// The text of the tool's help, handed to RunTool and to UsageError; each option it lists is one
// that ReadOptions below accepts, so a new option has to be added in both places.
const TToolHelp kHelp{
    "spabot", "[OPTIONS]",
    "Plays an activity of the catalogue headless (a spa day, a minigame's tier, the dressing "
    "room) with the player of its kind, and prints what it came to.",
    "  --activity KEY      the catalogue activity to play (default spa1): a spa level\n"
    "                      (spa1 .. spa10), a minigame (Mixer, MeditationMiniGame,\n"
    "                      Sandalwood) or the dressing room (CustomizeJadeGame)\n"
    "  --number N          its day or tier, from 1 (default 1; the dressing room has only 1)\n"
    "  --level KEY         the same as --activity KEY\n"
    "  --day N             the same as --number N\n"
    "  --seed N            the game's and the players' random seed (default 1)\n"
    "  --slow              the player acts only every 2 s of game time\n"
    "  --profile NAME      the player plays at a person's pace: casual (an action about\n"
    "                      every 1.5 s, 400 ms to react, within 15 px) or skilled (0.6 s,\n"
    "                      250 ms, 6 px); it reads only what the screen shows\n"
    "  --action-ms MS      with --profile: an action about every MS ms instead\n"
    "  --shots DIR         writes PNG frames of each play into DIR (made when missing): at\n"
    "                      its start, middle, time-up and results (a day), its start and\n"
    "                      results (a minigame), its start and once dressed (the room)\n"
    "  --every SECONDS     with --shots: a frame every SECONDS of game time as well\n"
    "  --days N            plays the activity N times back to back (default 1)\n"
    "  --soak MINUTES      plays the activity back to back for MINUTES of wall time, with\n"
    "                      the resident memory after each play\n"
    "  --mixed             with --soak: days of every spa in turn, a minigame tier after\n"
    "                      each, frames drawn, and a line a minute (memory, frame time,\n"
    "                      days and minigames played, errors)\n"
    "  --balance           every day and every minigame tier of the catalogue, each on a\n"
    "                      new player's profile, with the casual and the skilled player:\n"
    "                      a table of minimum, expert (where there is one), each player's\n"
    "                      score and margin (score / minimum); then the curve's rules\n"
    "                      and whether each holds (the exit status 1 when one breaks)\n"
    "  --minigames         with --balance: the minigames' tiers only\n"
    "  --jobs N            with --balance: N plays at a time, each by a run of spabot\n"
    "                      (default 1: one after another in this run)\n"
    "  --content DIR       the folder whose assets/ is the game's content (default: the\n"
    "                      build's); this and the other folders may be relative\n"
    "  --data DIR          keeps the player's files (profile, log) in DIR (made when\n"
    "                      missing) instead of a temporary folder removed at the end;\n"
    "                      not with --balance, whose every row starts a new profile\n"
    "  --verbose           after each play, the image files it decoded and how often\n"
    "  --playthrough       the whole game as a new player plays it: from the main menu\n"
    "                      through the level selector, every day in order with the shop\n"
    "                      before it, the minigames the journey offers, to the ending\n"
    "                      comic; a line for each, and last the ending's; with --shots,\n"
    "                      a frame at each of the journey's moments; it fails when the\n"
    "                      journey stalls or the game logs an error on the way\n"
    "  --playthrough-days N  with --playthrough: ends after N days played\n"};

// Every option of the command line, read by ReadOptions; RunBot then picks one mode from them:
// --mixed first, then --playthrough, then --balance, else one activity.
struct Options
{
    // Filled in by RunBot through FindGameContent when left empty; the run stops with status 1 if
    // that finds none either.
    std::string content; // empty: the build's, found beside the tool
    // Holds the key from --level or --activity; the key is checked only later, by
    // ActivityPlay::Refusal.
    std::string level = "spa1";
    // Holds --day or --number, between 1 and 99; it is a spa's day or a minigame's tier.
    int64_t day = 1;
    // Read within 0 .. UINT32_MAX, so the casts to uint32_t made wherever it is used keep its
    // value whole.
    int64_t seed = 1;
    bool slow = false;
    std::optional<HumanProfile> profile;
    std::string shots;
    std::string data;
    // Seconds between the extra --every frames; PlayActivity turns them into whole milliseconds,
    // so 0.008 s becomes 8 ms.
    double everySeconds = 0.0;
    int64_t days = 1;
    // 0 means no soak: PlayActivity then plays --days times, and --mixed is refused.
    double soakMinutes = 0.0;
    bool balance = false;
    bool miniGamesOnly = false;
    bool mixed = false;
    bool verbose = false;
    bool playthrough = false;
    int64_t playthroughDays = 0;
    // Read from 50 to 60000 ms; RunBot copies it into the profile only when a profile was given,
    // so without --profile it has no effect.
    int64_t actionMs = 0; // with a profile: its interval instead of the profile's
    int64_t jobs = 1;
};

// Walks the words after the program's name; false on any unknown word, any bad value or a value
// option given last with no value after it. Nothing is printed for an unknown word, so the caller
// answers with the usage.
bool ReadOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // The flags that take no value are matched before this is tested, so a flag may come last;
        // any other word in last place fails.
        const bool hasValue = i + 1 < argc;
        if (word == "--slow") {
            options.slow = true;
        } else if (word == "--balance") {
            options.balance = true;
        } else if (word == "--minigames") {
            options.miniGamesOnly = true;
        } else if (word == "--mixed") {
            options.mixed = true;
        } else if (word == "--verbose") {
            options.verbose = true;
        } else if (word == "--playthrough") {
            options.playthrough = true;
        } else if (!hasValue) {
            return false;
        } else if (word == "--level" || word == "--activity") {
            // Both names write the same field, so when both are given the later word wins; --day
            // and --number below do the same.
            options.level = argv[++i];
        } else if (word == "--content" || word == "--shots" || word == "--data") {
            // The three folder options share one reader; the reference picks the field that
            // matches the word.
            std::string& folder = word == "--content" ? options.content
                                  : word == "--shots" ? options.shots
                                                      : options.data;
            if (!ReadFolderOption("spabot", word.c_str(), argv[++i], folder))
                return false;
        } else if (word == "--profile") {
            HumanProfile profile;
            // Find fills profile only for the names it knows; the message lists casual and skilled
            // as the choices.
            if (!HumanProfile::Find(argv[++i], profile)) {
                std::fprintf(stderr, "spabot: --profile: %s is none of casual, skilled\n", argv[i]);
                return false;
            }
            options.profile = profile;
        } else if (word == "--day" || word == "--number") {
            if (!ReadWholeNumber("spabot", word.c_str(), argv[++i], 1, 99, options.day))
                return false;
        } else if (word == "--seed") {
            // The upper bound UINT32_MAX keeps the later narrowing to uint32_t exact.
            if (!ReadWholeNumber("spabot", "--seed", argv[++i], 0, UINT32_MAX, options.seed))
                return false;
        } else if (word == "--playthrough-days") {
            if (!ReadWholeNumber("spabot", word.c_str(), argv[++i], 1, 1000,
                                 options.playthroughDays))
                return false;
        } else if (word == "--action-ms") {
            if (!ReadWholeNumber("spabot", word.c_str(), argv[++i], 50, 60000, options.actionMs))
                return false;
        } else if (word == "--jobs") {
            if (!ReadWholeNumber("spabot", word.c_str(), argv[++i], 1, 64, options.jobs))
                return false;
        } else if (word == "--days") {
            if (!ReadWholeNumber("spabot", "--days", argv[++i], 1, 100000, options.days))
                return false;
        } else if (word == "--every") {
            if (!ReadNumber("spabot", "--every", argv[++i], 0.008, 3600.0, options.everySeconds))
                return false;
        } else if (word == "--soak") {
            // At most a day of wall time (24 * 60 minutes); 0 is accepted and means no soak.
            if (!ReadNumber("spabot", "--soak", argv[++i], 0.0, 24 * 60.0, options.soakMinutes))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Resident memory in MiB, or -1 when the platform gives no figure; for example 157286400 bytes is
// 157286400 / 1048576 = 150.0 MB.
double ResidentMegabytes(TProcessMemory& memory)
{
    const std::optional<uint64_t> bytes = memory.GetResidentBytes();
    return bytes ? static_cast<double>(*bytes) / (1024.0 * 1024.0) : -1.0;
}

// The image files decoded since the counts were reset, the most decoded first.
void PrintDecodes()
{
    // A single shared counter set; PlayActivity resets it before each play, so what is printed
    // here covers only the play just done.
    const TImageDecodeCounts& decodes = TImageDecodeCounts::Get();
    std::vector<std::pair<int, TString>> files;
    for (const auto& [name, count] : decodes.GetCounts())
        files.emplace_back(count, name);
    // Sorts by count, highest first; the stable sort keeps files with equal counts in the order
    // GetCounts gave them.
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("  image decodes: %d of %zu files, at most %d of one file\n", decodes.GetTotal(),
                files.size(), decodes.GetMostOfOneFile());
    for (const auto& [count, name] : files)
        std::printf("  %6d  %s\n", count, name.CStr());
}

// The line for one spa day: a short one with the reason when the day did not reach its results,
// else the full score line. A non-empty error on a finished day is something that went wrong after
// the results and gets a second line.
void PrintDay(const DayResult& result, bool slow)
{
    if (!result.finished) {
        std::printf("%s day %d%s: not finished: %s (wall %.2f s)\n", result.key.CStr(), result.day,
                    slow ? " (slow)" : "", result.error.c_str(), result.wallSeconds);
        return;
    }
    std::printf("%s day %d%s: score %.2f (minimum %.0f, expert %.0f), rank %d; served %d, "
                "angry %d, earnings $%.2f + tips $%.2f; %d drags, %d clicks; game %.1f s, "
                "wall %.2f s\n",
                result.key.CStr(), result.day, slow ? " (slow)" : "", result.score,
                result.minimumScore, result.expertScore, result.rank, result.served, result.angry,
                result.money, result.tips, result.drags, result.clicks,
                static_cast<double>(result.gameMs) / 1000.0, result.wallSeconds);
    // The upgrades-and-dialogs line is printed only when the bot bought or answered anything.
    if (result.bought > 0 || result.answered > 0)
        std::printf("  before and during the day: %d upgrades bought, %d dialogs answered%s\n",
                    result.bought, result.answered,
                    result.tutorialDone ? ", the tutorial done" : "");
    if (!result.error.empty())
        std::printf("  after the results: %s\n", result.error.c_str());
}

// Makes the --data folder first when one is named, then starts the game on the given content with
// the seed; a failure is reported on stderr and comes back as false.
bool StartSession(SpaSession& session, const Options& options)
{
    if (!options.data.empty() && !MakeOutputFolder("spabot", options.data))
        return false;
    SpaSession::Options start;
    start.content = options.content;
    start.data = options.data;
    start.seed = static_cast<uint32_t>(options.seed);
    std::string error;
    if (session.Start(start, error))
        return true;
    std::fprintf(stderr, "spabot: %s\n", error.c_str());
    return false;
}

// The activity's day or tier played once by a player of profile, on a session of its own
// (a new player's profile).
DayResult PlayFresh(const Options& options, const CatalogueDay& entry, const HumanProfile& profile)
{
    // A new session for every call, so each play starts from a new player's profile; --balance
    // forbids --data so that no two plays share a folder of files.
    SpaSession session;
    if (!StartSession(session, options)) {
        // A failed start still yields a result with the entry's key and day, unfinished, so the
        // balance table keeps one row per play and counts it as failed.
        DayResult result;
        result.key = entry.key;
        result.day = entry.day;
        result.error = "the game did not start";
        return result;
    }
    ActivityPlay::Options playOptions;
    playOptions.seed = static_cast<uint32_t>(options.seed);
    playOptions.profile = profile;
    return ActivityPlay(session, playOptions).Play(entry.key, entry.day);
}

// A score with its marks: * the minimum reached, ** the expert score (where there is
// one), and the margin over the minimum.
std::string Score(const DayResult& result, float minimum, float expert)
{
    // An unfinished play prints "-" in the table, with no margin.
    if (!result.finished)
        return "-";
    char text[48];
    // The mark is padded to 3 characters so the margins line up. For example, a score of 812.5
    // with minimum 600 and expert 900 gives "812.50 *  x1.35", since 812.5 / 600 = 1.354. An
    // expert of 0 means there is none, so ** can never be given then.
    std::snprintf(text, sizeof text, "%.2f%-3s x%.2f", result.score,
                  expert > 0.0f && result.score >= expert ? " **"
                  : result.score >= minimum               ? " *"
                                                          : "",
                  BalanceChecks::Margin(result.score, minimum));
    return text;
}

BalanceScore ToBalance(const DayResult& result)
{
    // Only the finished flag and the score go on to the balance checks.
    return {result.finished, result.score};
}

// The curve's rules on the table; whether all hold.
bool PrintChecks(const BalanceChecks& checks)
{
    bool all = true;
    std::printf("\nthe curve:\n");
    // Every rule is printed, also after one has broken; a broken rule adds a line saying how it
    // breaks.
    for (const BalanceRule& rule : checks.Check()) {
        std::printf("  %s: %s\n", rule.holds ? "holds" : "BROKEN", rule.name.c_str());
        if (!rule.holds)
            std::printf("    %s\n", rule.breaks.c_str());
        all = all && rule.holds;
    }
    return all;
}

// One play of the balance: a day or tier by a player of a profile.
struct BalancePlay
{
    CatalogueDay entry;
    HumanProfile profile;
};

// A play by another run of this program (spabot --activity ... --profile ...), read from
// the line it prints: finished with its score, or not with its reason.
DayResult PlayApart(const Options& options, const BalancePlay& play)
{
    DayResult result;
    result.key = play.entry.key;
    result.day = play.entry.day;
    // The child runs this same executable, found through /proc/self/exe, on one play with the same
    // seed and content. Its stderr is merged into the pipe so that its reason for failing can be
    // read as well.
    const std::string command =
        "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --activity " +
        play.entry.key.CStr() + " --number " + std::to_string(play.entry.day) + " --profile " +
        play.profile.name + " --action-ms " + std::to_string(play.profile.actionMs) + " --seed " +
        std::to_string(options.seed) + " --content '" + options.content + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        result.error = "cannot run " + command;
        return result;
    }
    char line[1024];
    std::string said;
    // The child's output is read to its end, so the pipe drains and pclose can reap the child.
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const char* score = std::strstr(line, ": score ");
        float value = 0.0f;
        // The first line that contains ": score " followed by a number is taken as the result, as
        // printed by PrintDay and PrintPlay; later score lines are ignored.
        if (!result.finished && score != nullptr && std::sscanf(score, ": score %f", &value) == 1) {
            result.finished = true;
            result.score = value;
        } else if (said.empty()) {
            said = line;
            while (!said.empty() && said.back() == '\n')
                said.pop_back();
        }
    }
    const int status = pclose(pipe);
    if (!result.finished)
        result.error = said.empty() ? "no result (status " + std::to_string(status) + ")" : said;
    return result;
}

// Every play, in order: on this process one after another, or with jobs > 1 that many
// at a time by other runs of this program.
std::vector<DayResult> PlayAll(const Options& options, const std::vector<BalancePlay>& plays)
{
    // Sized up front, so each worker writes only its own slot and the order of the results matches
    // the order of the plays.
    std::vector<DayResult> results(plays.size());
    if (options.jobs <= 1) {
        for (size_t i = 0; i < plays.size(); ++i)
            results[i] = PlayFresh(options, plays[i].entry, plays[i].profile);
        return results;
    }
    // Each worker takes the next free index from this shared counter; the atomic increment hands
    // every index to just one worker.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int64_t job = 0; job < options.jobs; ++job)
        workers.emplace_back([&] {
            // A worker stops at the first index past the end; the counter can then run past
            // plays.size(), and that is harmless because the bound is checked before any use.
            for (size_t i = next++; i < plays.size(); i = next++)
                results[i] = PlayApart(options, plays[i]);
        });
    for (std::thread& worker : workers)
        worker.join();
    return results;
}

// The entries' rows from their casual and skilled plays (in plays from first), a line
// each printed.
std::vector<BalanceRow> PrintRows(const std::vector<CatalogueDay>& entries, bool miniGames,
                                  const std::vector<DayResult>& results, size_t first, int& failed)
{
    // The results lie two per entry, casual and then skilled, starting at first, in the same order
    // PlayBalance pushed the plays; entry i of the tiers, for example, is at 2 * days.size() + 2 *
    // i.
    std::vector<BalanceRow> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CatalogueDay& entry = entries[i];
        const DayResult& casual = results[first + 2 * i];
        const DayResult& skilled = results[first + 2 * i + 1];
        // Each unfinished play, casual or skilled, adds one to the caller's count of failures.
        failed += (casual.finished ? 0 : 1) + (skilled.finished ? 0 : 1);
        rows.push_back({entry.key, entry.day, miniGames, entry.minimumScore, entry.expertScore,
                        ToBalance(casual), ToBalance(skilled)});
        // An expert score of 0 stands for none and prints "-".
        const std::string expert =
            entry.expertScore > 0.0f ? std::to_string(static_cast<int>(entry.expertScore)) : "-";
        std::printf("%-18s %4d %8.0f %8s %18s %18s\n", entry.key.CStr(), entry.day,
                    entry.minimumScore, expert.c_str(),
                    Score(casual, entry.minimumScore, entry.expertScore).c_str(),
                    Score(skilled, entry.minimumScore, entry.expertScore).c_str());
        // After the row comes the reason for each play of it that did not finish.
        for (const DayResult* result : {&casual, &skilled}) {
            if (!result->finished)
                std::printf("  %s player: %s\n", result == &casual ? "casual" : "skilled",
                            result->error.c_str());
        }
    }
    return rows;
}

int PlayBalance(const Options& options)
{
    // Refused with status 2, unlike the other failures, which give 1.
    if (!options.data.empty()) {
        std::fprintf(stderr, "spabot: --balance plays every row on a new player's profile: "
                             "it takes no --data\n");
        return 2;
    }
    std::vector<CatalogueDay> days;
    std::vector<CatalogueDay> tiers;
    {
        SpaSession session;
        if (!StartSession(session, options))
            return 1;
        if (!options.miniGamesOnly)
            days = ListCatalogueDays(*SpaSession::GetActivities());
        tiers = ListCatalogueMiniGameTiers(*SpaSession::GetActivities());
    }
    std::vector<BalancePlay> plays;
    // All days come first, then all tiers, each as casual then skilled; PrintRows reads the
    // results by this same order.
    for (const std::vector<CatalogueDay>* entries : {&days, &tiers})
        for (const CatalogueDay& entry : *entries) {
            plays.push_back({entry, HumanProfile::Casual()});
            plays.push_back({entry, HumanProfile::Skilled()});
        }
    // The meditation's catch-up tier by a player who clicks about every 0.8 s.
    std::optional<CatalogueDay> catchUpTier;
    // The catch-up play is added only when the catalogue has the meditation's tier
    // BalanceChecks::kCatchUpTier, and if it does it is the very last play.
    for (const CatalogueDay& tier : tiers)
        if (tier.key == TString("MeditationMiniGame") && tier.day == BalanceChecks::kCatchUpTier)
            catchUpTier = tier;
    if (catchUpTier) {
        HumanProfile behind = HumanProfile::Skilled();
        // The click interval is the inverse of the rate, truncated to whole milliseconds; a rate
        // of 1.25 clicks a second, for example, gives 1000 / 1.25 = 800 ms.
        behind.actionMs = static_cast<int64_t>(1000.0f / BalanceChecks::kCatchUpClicksPerSecond);
        plays.push_back({*catchUpTier, behind});
    }
    const std::vector<DayResult> results = PlayAll(options, plays);

    int failed = 0;
    std::printf("%-18s %4s %8s %8s %18s %18s\n", "activity", "day", "minimum", "expert", "casual",
                "skilled");
    // The day rows start at index 0 of the results and the tier rows at 2 * days.size().
    std::vector<BalanceRow> rows = PrintRows(days, false, results, 0, failed);
    if (!days.empty())
        std::printf("\n");
    const std::vector<BalanceRow> tierRows =
        PrintRows(tiers, true, results, 2 * days.size(), failed);
    rows.insert(rows.end(), tierRows.begin(), tierRows.end());
    std::optional<BalanceRow> catchUp;
    if (catchUpTier) {
        // The catch-up play was pushed last, so it is the last result.
        const DayResult& result = results.back();
        failed += result.finished ? 0 : 1;
        std::printf("%-18s %4d %8.0f %8s %18s  (clicking %.2f times a second)\n",
                    catchUpTier->key.CStr(), catchUpTier->day, catchUpTier->minimumScore, "-",
                    Score(result, catchUpTier->minimumScore, 0.0f).c_str(),
                    BalanceChecks::kCatchUpClicksPerSecond);
        // The catch-up row has no expert score and no casual play; its one play sits in the
        // skilled slot.
        catchUp = BalanceRow{
            catchUpTier->key, catchUpTier->day, true, catchUpTier->minimumScore, 0.0f, {},
            ToBalance(result)};
    }
    std::printf("(* minimum reached, ** expert reached; xN.NN: score / minimum)\n");
    const bool curve = PrintChecks(BalanceChecks(rows, catchUp));
    // Status 1 when any play did not finish or any rule of the curve broke.
    return failed == 0 && curve ? 0 : 1;
}

// What a play of a minigame's tier or of the dressing room came to, as one line.
void PrintPlay(const DayResult& result, bool slow)
{
    // The name carries " tier N" only for a day above 0; a result with day 0 is printed as the
    // dressing room, with its clicks and no score.
    const std::string what =
        std::string(result.key.CStr()) +
        (result.day > 0 ? " tier " + std::to_string(result.day) : std::string()) +
        (slow ? " (slow)" : "");
    if (!result.finished) {
        std::printf("%s: not finished: %s (wall %.2f s)\n", what.c_str(), result.error.c_str(),
                    result.wallSeconds);
        return;
    }
    const double gameSeconds = static_cast<double>(result.gameMs) / 1000.0;
    if (result.day == 0)
        std::printf("%s: %d items clicked, the look kept; game %.1f s, wall %.2f s\n", what.c_str(),
                    result.clicks, gameSeconds, result.wallSeconds);
    else
        std::printf("%s: score %.2f (minimum %.0f, expert %.0f), rank %d; game %.1f s, wall "
                    "%.2f s\n",
                    what.c_str(), result.score, result.minimumScore, result.expertScore,
                    result.rank, gameSeconds, result.wallSeconds);
    if (!result.error.empty())
        std::printf("  after the results: %s\n", result.error.c_str());
}

// The activity --activity names, at --number, played --days times (or for --soak
// minutes) on one session by the player of its kind.
int PlayActivity(const Options& options)
{
    // One session for every play, so the player's profile and the game's memory carry over from
    // one play to the next.
    SpaSession session;
    if (!StartSession(session, options))
        return 1;
    ActivityPlay::Options playOptions;
    playOptions.seed = static_cast<uint32_t>(options.seed);
    playOptions.slow = options.slow;
    playOptions.profile = options.profile;
    playOptions.shots = options.shots;
    playOptions.shotsEveryMs = static_cast<int64_t>(options.everySeconds * 1000.0);
    ActivityPlay play(session, playOptions);
    const TString key(options.level.c_str());
    const auto number = static_cast<int32_t>(options.day);
    // Any key or number the player cannot play is refused before anything is played or any folder
    // made.
    const std::string refusal = play.Refusal(key, number);
    if (!refusal.empty()) {
        std::fprintf(stderr, "spabot: cannot play %s %d: %s\n", key.CStr(), number,
                     refusal.c_str());
        return 1;
    }
    // The kind picks the printer: PrintDay for a spa day, PrintPlay for a minigame tier or the
    // dressing room.
    const bool spaDay = play.KindOf(key) == ActivityPlay::Kind::SpaDay;
    if (!options.shots.empty() && !MakeOutputFolder("spabot", options.shots))
        return 1;
    std::unique_ptr<TProcessMemory> memory = TProcessMemory::Create();
    const auto start = std::chrono::steady_clock::now();
    const bool soak = options.soakMinutes > 0.0;
    // The limit is checked before each play, so a play begun before the soak time is up runs to
    // its end; while soaking, --days is ignored.
    for (int64_t played = 0;; ++played) {
        const double minutes =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
        if (soak ? minutes >= options.soakMinutes : played >= options.days)
            break;
        // Resets the decode counts so that --verbose lists only this play's decodes.
        TImageDecodeCounts::Get().Reset();
        const DayResult result = play.Play(key, number);
        if (spaDay)
            PrintDay(result, options.slow);
        else
            PrintPlay(result, options.slow);
        if (options.verbose)
            PrintDecodes();
        // The memory line is printed only when more than one play can follow, that is when soaking
        // or with --days above 1.
        if (soak || options.days > 1) {
            const double after =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("  play %lld done after %.2f min, resident memory %.1f MB\n",
                        static_cast<long long>(played + 1), after / 60.0,
                        ResidentMegabytes(*memory));
        }
        // Each play's lines are flushed right away, so a soak can be followed as it runs.
        std::fflush(stdout);
        // Stops at the first play that did not finish or that reported an error after its results,
        // with status 1.
        if (!result.finished || !result.error.empty())
            return 1;
    }
    return 0;
}

// The whole game from a new player's main menu to the ending comic.
int PlayThrough(const Options& options)
{
    SpaSession session;
    if (!StartSession(session, options))
        return 1;
    if (!options.shots.empty() && !MakeOutputFolder("spabot", options.shots))
        return 1;
    // The day player and the minigame players get the same seed, pace and profile, so the whole
    // journey follows one setting.
    SpaBot bot = SpaBot::MakeFull();
    bot.SetSeed(static_cast<uint32_t>(options.seed));
    bot.SetSlow(options.slow);
    bot.SetProfile(options.profile);
    MiniGamePlayers players;
    players.SetSeed(static_cast<uint32_t>(options.seed));
    players.SetSlow(options.slow);
    players.SetProfile(options.profile);
    Journey journey(session, bot, players);
    journey.SetDayLimit(static_cast<int>(options.playthroughDays));
    int days = 0;
    int lost = 0;
    int miniGames = 0;
    // Every error the game logs on the way is a fault of the journey: each is printed
    // under the line of the step that logged it.
    LogWatch errors(LogWatch::Watched::Errors);
    // Reads only the log lines added since the last call, so each error is printed once, under the
    // step that logged it.
    const auto printErrors = [&] {
        for (const std::string& line : errors.ReadNew(session.LogFile()))
            std::printf("  log: %s\n", line.c_str());
    };
    // Each step of the journey prints its line and then its log errors. A step with a via counts
    // as a minigame; a wardrobe visit counts as neither; any other step is a day, lost when its
    // rank is below 2.
    journey.SetReport([&](const DayResult& result) {
        std::printf("%s\n", JourneyLine(result).c_str());
        printErrors();
        std::fflush(stdout);
        if (!result.via.empty())
            ++miniGames;
        else if (result.key != SelectorVisit::kWardrobe) {
            ++days;
            lost += result.rank >= 2 ? 0 : 1;
        }
    });
    if (!options.shots.empty()) {
        // Each named moment of the journey becomes name.png in the --shots folder; a frame that
        // cannot be written is reported and the journey goes on.
        journey.SetMoment([&](const std::string& name) {
            const std::filesystem::path file =
                std::filesystem::path(options.shots) / (name + ".png");
            if (!session.WriteFrame(file))
                std::fprintf(stderr, "spabot: cannot write the frame %s\n", file.c_str());
        });
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const bool ended = journey.Play(error);
    // Picks up the errors logged after the last reported step.
    printErrors();
    const double minutes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
    // Game time comes in milliseconds: 90000 ms, for example, prints as 1.5 min.
    std::printf("playthrough: %d days played (%d lost and played again), %d minigames; game "
                "%.1f min, wall %.1f min\n",
                days, lost, miniGames, static_cast<double>(session.GetGameTime()) / 60000.0,
                minutes);
    if (!ended) {
        std::printf("playthrough: stalled: %s\n", error.c_str());
        std::fprintf(stderr, "spabot: the playthrough stalled: %s\n", error.c_str());
        return 1;
    }
    // An ending left empty after the journey ended means it stopped at the --playthrough-days
    // limit.
    if (journey.GetEnding().empty())
        std::printf("playthrough: stopped after %d days, before the ending\n",
                    journey.GetDaysPlayed());
    else
        std::printf("ending: %s\n", journey.GetEnding().c_str());
    // A journey that reached its end still fails when the game logged any error on the way.
    if (errors.GetProblemCount() > 0) {
        std::printf("playthrough: failed: the game logged %lld errors (the lines \"log:\" above)\n",
                    static_cast<long long>(errors.GetProblemCount()));
        std::fprintf(stderr, "spabot: the playthrough logged %lld errors\n",
                     static_cast<long long>(errors.GetProblemCount()));
        return 1;
    }
    return 0;
}

// Reads the options, finds the content, applies --action-ms, then runs one mode: --mixed, else
// --playthrough, else --balance, else the one activity.
int RunBot(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options))
        return UsageError(kHelp);
    if (options.content.empty())
        options.content = FindGameContent("spabot", "--content DIR");
    if (options.content.empty())
        return 1;
    // --action-ms changes only a profile that was given.
    if (options.profile && options.actionMs > 0)
        options.profile->actionMs = options.actionMs;
    if (options.mixed) {
        // --mixed needs a soak length above 0; without one the usage is shown.
        if (options.soakMinutes <= 0.0)
            return UsageError(kHelp);
        if (!options.data.empty() && !MakeOutputFolder("spabot", options.data))
            return 1;
        // The fields follow the order of SoakRun::Options: minutes, seed, content, data.
        return SoakRun({options.soakMinutes, static_cast<uint32_t>(options.seed), options.content,
                        options.data})
            .Run();
    }
    if (options.playthrough)
        return PlayThrough(options);
    return options.balance ? PlayBalance(options) : PlayActivity(options);
}

} // namespace

int main(int argc, char** argv)
{
    // RunTool is given the help and RunBot, which does the work and returns the exit status.
    return RunTool(kHelp, argc, argv, &RunBot);
}
