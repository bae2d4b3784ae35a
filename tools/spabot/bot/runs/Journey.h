#pragma once

// The whole game played as a player plays it, on a started session whose main menu is
// up: Play opens the level selector and, day after day, plays the day its star marks
// through the day's own button, in the catalogue's order: a newly reached level's story
// is read, the starting minigame it leads into is played (MiniGameVisit), the shop before
// the day is used and the day is played by the spa bot (DayPlayer) to its results and
// past them. Between days the selector's notes are answered (SelectorVisit: a minigame
// of the side bar, the wardrobe). A lost day is played again. After the last day the
// ending comic is read page by page and left for the main menu, which then offers the
// ending.
//
// It stalls, and Play says where, when a day never ends or leads nowhere, a day is lost
// kMostTries times, the selector marks no playable day, or no ending comes after the last
// day.

#include "engine/foundation/core/TString.h"
#include "tools/spabot/bot/common/DayResult.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace YOLT::Velmora {

class DialogAnswers;
class MiniGamePlayers;
class SpaBot;
class SpaSession;

class Journey
{
public:
    // A day lost this many times in a row stalls the journey.
    static constexpr int kMostTries = 3;
    // A day's button leads through a story and a starting minigame to its day, and the
    // main menu's Play to the selector, within this much game time (past the minigame's
    // own play).
    static constexpr int64_t kMostStartMs = 60000;
    // After a day's results, the selector or the ending comic stands within this long.
    static constexpr int64_t kMostNextMs = 30000;
    // When the moments of a level's first day and of a minigame come (their game time).
    static constexpr int64_t kDayMomentMs = 45000;
    static constexpr int64_t kMiniGameMomentMs = 15000;
    // A window that opened is drawn, faded in, within this much game time.
    static constexpr int64_t kShowMs = 250;
    // Far more days than the game has: a journey that plays this many stalled.
    static constexpr int kMostDays = 200;

    static constexpr const char* kMenuName = "WndMainMenu";
    static constexpr const char* kPlayButton = "btnPlay";
    static constexpr const char* kStoryName = "story";
    static constexpr const char* kComicPage = "comicPage";
    static constexpr const char* kComicNext = "btnNext";
    static constexpr const char* kComicMenu = "btnMenu";
    static constexpr const char* kEndingButton = "btnEnding";

    Journey(SpaSession& session, SpaBot& bot, const MiniGamePlayers& players)
        : mSession(session), mBot(bot), mPlayers(players)
    {
    }

    // Told what each day, each minigame and each wardrobe visit came to, as it ends.
    void SetReport(std::function<void(const DayResult&)> report) { mReport = std::move(report); }
    // Told the moments worth a picture, by name: "selector_spa2" (the map before a level's
    // first day), "spa2_story", "spa2_day1" (a level's first day well under way),
    // "Mixer_tier1" (a minigame well under way), "ending_page1" ... and "ending_menu".
    void SetMoment(std::function<void(const std::string&)> moment) { mMoment = std::move(moment); }
    // Ends the journey after that many days played (0: none, it goes to the ending).
    void SetDayLimit(int days) { mDayLimit = days; }

    // Plays from the main menu to the ending (or the day limit); false, with the reason
    // in error, when the journey stalled.
    bool Play(std::string& error);

    int GetDaysPlayed() const { return mDaysPlayed; }
    // What the ending came to, once reached: the comic's pages and the menu after it.
    const std::string& GetEnding() const { return mEnding; }

private:
    enum class Next
    {
        Selector,
        Ending,
        Nothing
    };

    bool OpenSelector(std::string& error);
    // The day the selector marks, from its button to the selector or the ending after it.
    bool PlayNewestDay(std::string& error);
    // Answers the dialogs on the way from a day's button (answer: the time now) until a
    // minigame (miniGame set) or the day or the shop before it runs; false when neither did
    // within kMostStartMs.
    bool AwaitStart(const std::function<bool(int64_t)>& answer, bool& miniGame);
    Next AwaitNext(DialogAnswers& dialogs);
    bool ReadEnding(std::string& error);
    void Tell(const DayResult& result);
    void Moment(const std::string& name);
    // The moment once what just opened has been drawn (kShowMs of game time on).
    void ShowAndMoment(const std::string& name);

    SpaSession& mSession;
    SpaBot& mBot;
    const MiniGamePlayers& mPlayers;
    std::function<void(const DayResult&)> mReport;
    std::function<void(const std::string&)> mMoment;
    int mDayLimit = 0;
    int mDaysPlayed = 0;
    std::map<std::pair<int, int>, int> mTries; // losses in a row by (level, sublevel)
    std::map<std::string, int> mTiersPlayed;   // the highest tier played, by minigame
    std::string mEnding;
    bool mEnded = false;
};

} // namespace YOLT::Velmora
