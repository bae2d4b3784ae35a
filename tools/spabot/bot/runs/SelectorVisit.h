#pragma once

// The level selector between two days of the journey through the game, as a player
// meets it: the notes it puts up over the map are answered first (one saying the mixed
// oils or the incense run low sends the player to that minigame in the side bar, played
// there once per visit; one saying something new waits in the wardrobe sends the player
// there, to put it on and come back; a note already followed is closed); a minigame of
// the side bar whose tier has risen above those the journey played is tried once at its
// new tier; and then the newest playable day, the one the selector's star marks, is the
// one to play.

#include "tools/spabot/bot/common/DayResult.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace YOLT::Core {
class WndLevelSelectorX;
class YoltButton;
} // namespace YOLT::Core

namespace YOLT::Velmora {

class GameSession;
class MiniGameVisit;

class SelectorVisit
{
public:
    // The selector stands (its fade over) within this much game time after a day or a
    // minigame made way for it.
    static constexpr int64_t kMostWaitMs = 30000;
    // The wardrobe's key in the catalogue and the button that keeps the look and leaves.
    static constexpr const char* kWardrobe = "CustomizeJadeGame";
    static constexpr const char* kWardrobeDone = "customClose";

    // The newest playable day the selector marks.
    struct Day
    {
        Core::YoltButton* button = nullptr;
        int level = 0;    // from 0
        int sublevel = 0; // from 0
    };

    // tiersPlayed: the highest tier (from 1) of each minigame the journey played so far,
    // by its catalogue key; the visit's minigames raise it.
    SelectorVisit(GameSession& session, MiniGameVisit& miniGames,
                  std::map<std::string, int>& tiersPlayed)
        : mSession(session), mMiniGames(miniGames), mTiersPlayed(tiersPlayed)
    {
    }
    // Told what each minigame played from the side bar, and each wardrobe visit, came to.
    void SetReport(std::function<void(const DayResult&)> report) { mReport = std::move(report); }

    // The level selector on top with its fade over, or null.
    static Core::WndLevelSelectorX* GetSelector();
    // Updates until the selector stands; false when it did not within kMostWaitMs.
    bool AwaitSelector();
    // Answers the selector's notes and plays the side bar's new tiers until the selector
    // stands with nothing more to do before a day; false, with the reason in error, when
    // the way to a minigame or the wardrobe and back stalled.
    bool Visit(std::string& error);
    // The day the selector's star marks; false, with the reason in error, when it marks
    // none that can be pressed.
    static bool FindNewestDay(Day& day, std::string& error);

private:
    // The note's errand: the minigame (by its side bar button), or the wardrobe; why it
    // was run, for the report.
    bool RunErrand(const char* note, const char* errand, const char* why, std::string& error);
    // The side bar's minigame whose tier rose above the one played, or null.
    Core::YoltButton* FindNewTier() const;
    // Starts the minigame by its side bar button and plays it; why, for the report.
    bool PlayFromBar(Core::YoltButton& button, const std::string& why, std::string& error);
    bool VisitWardrobe(std::string& error);

    GameSession& mSession;
    MiniGameVisit& mMiniGames;
    std::function<void(const DayResult&)> mReport;
    std::map<std::string, int>& mTiersPlayed;
    std::set<std::string> mDone; // the errands run on this visit
};

} // namespace YOLT::Velmora
