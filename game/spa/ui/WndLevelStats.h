#pragma once

// The results window of a spa day (window type "WndLevelStats", built by
// "wndlevelstats.lua"). ShowResults fills its named children from the finished level:
//   YoltText "txtTitle", "txtStageCompletion", "txtPreviousScoreComparison", "txtTotal"
//            ("$ 169"), "txtServedCustomers" (the guests who paid), "txtAngryCustomers"
//            (those who paid out of hearts, and business guests who broke down),
//            "txtSentHomeCustomers" (those sent home unserved at the day's end),
//            "txtTips", the day's two targets "txtMinimumScore" and "txtExpertScore" and
//            the total's cents "txtTotalCents" (".60"), each as the score bar shows them;
//   YoltBitmap "bmpJade", "bmpMentor" (pictures by the day's outcome and the level's
//            key), "bmpBadge" (shown for an expert day);
//   "btnRetry" (any window), hidden after a won day.
// Missing children are skipped.
//
// Its labels (every TText and YoltText below it) start hidden. Every 16 ms the style's
// "delay" (updates; -1 by default, 0 or less never fires) counts down and, on reaching
// 0, calls the style's "onDelay" function; the Lua function "ShowAllLabels" (bound to
// the last window built) shows the labels again. It takes the keyboard focus.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"
#include "engine/script/TLuaFunction.h"
#include "engine/ui/window/TWindowIdentified.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace YOLT::Velmora {

class BaseLevel;

class WndLevelStats : public TWindowIdentified<WndLevelStats, TWindow, "WndLevelStats">
{
public:
    static constexpr int kPeriodMs = 16;
    static constexpr const char* kJadeAgree = "common/screens/stats/jade_agree.png";
    static constexpr const char* kJadeNoAgree = "common/screens/stats/jade_no_agree.png";
    static constexpr const char* kMentorAgree = "common/screens/stats/%s/agree.png";
    static constexpr const char* kMentorNoAgree = "common/screens/stats/%s/no_agree.png";

    // Looks a key up in the localized string table.
    using Lookup = std::function<TString(const TString&)>;

    WndLevelStats();
    ~WndLevelStats() override;

    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    // Counts the delay down; calls onDelay as it reaches 0. Always true.
    bool Update() override;

    // Fills the window for level's day (nothing for null): rank 1 lost, 2 won, 3 expert;
    // previousBest is the sublevel's best score before the day (-1: never played). A lost
    // day moves the player's tip number on (saved with the record's next save).
    void ShowResults(BaseLevel* level, int32_t rank, float previousBest);
    // The Lua "ShowAllLabels".
    void ShowAllLabels();
    // Shows (or hides) every label (TText or YoltText) below window, at any depth.
    static void SetLabelsShown(TWindow& window, bool shown);
    int GetDelay() const { return mDelay; }

    // ---- the texts, for any string table ----
    // How the day compares with the sublevel's best before it.
    static TString MakeComparisonText(int32_t rank, float previousBest, float score,
                                      const Lookup& text);
    // The tip number after stored (-1: none yet): 0 to 5, then 0 again.
    static int NextTipIndex(int stored);
    // After a lost day the tip tipIndex, else the story recap of the level key and the
    // sublevel index (shown counted from 1).
    static TString MakeTipText(int32_t rank, int tipIndex, const TString& levelKey,
                               int32_t sublevel, const Lookup& text);

private:
    void SetText(const TString& name, const TString& text);
    void SetBitmap(const TString& name, const TString& texture);

    TLifeline mLifeline;
    int mDelay = -1;
    std::unique_ptr<TLuaFunction> mOnDelay;
};

} // namespace YOLT::Velmora
