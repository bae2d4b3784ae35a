/*
 * Fills the end-of-day statistics window. ShowResults writes the title, outcome, pictures, score
 * comparison, totals, counters and a tip into children found by name. At set-up the window hides
 * every label and reads a frame delay from its style; Update counts the delay down and calls the
 * style's onDelay function when it reaches zero. Scripts reveal the labels through the published
 * ShowAllLabels. Ranks 2 and 3 count as wins, 3 as an expert win, and anything else as a loss.
 */
#include "game/spa/ui/WndLevelStats.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/TTexture.h"
#include "engine/script/LuaBinder.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TWindowSpider.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltText.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/ui/ScoreDisplay.h"

#include <cstdio>

namespace YOLT::Velmora {

namespace {

TString Format(const char* format, auto... values)
{
    char buffer[256];
    // snprintf cuts any result longer than 255 characters.
    std::snprintf(buffer, sizeof(buffer), format, values...);
    return TString(buffer);
}

TString Outlined(const TString& text)
{
    return TString("<outline color='000000' size='0'>") + text + "</outline>";
}

void SetShown(TWindow* window, bool shown)
{
    if (window == nullptr)
        return;
    const unsigned int flags = window->GetFlags();
    window->SetFlags(shown ? flags | TWindow::kShown : flags & ~TWindow::kShown);
}

bool IsWon(int32_t rank)
{
    return rank == 2 || rank == 3;
}

// Sets or clears the shown flag of every label it reaches, at any depth.
class HideLabelsSpider final : public TWindowSpider
{
public:
    explicit HideLabelsSpider(bool show) : mShow(show) {}

    bool Visit(TWindow* window) override
    {
        if (KindCast<TText>(window) != nullptr || KindCast<Core::YoltText>(window) != nullptr)
            SetShown(window, mShow);
        // A fresh spider visits each window's children, so labels are reached at every depth.
        HideLabelsSpider children(mShow);
        window->ForEachChild(children);
        return true;
    }

private:
    bool mShow;
};

} // namespace

WndLevelStats::WndLevelStats()
{
    // Publishes ShowAllLabels to the window script state under that name, bound to this window
    // through mLifeline.
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&WndLevelStats::ShowAllLabels>("ShowAllLabels");
}

WndLevelStats::~WndLevelStats() = default;

void WndLevelStats::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    StartAnim(kPeriodMs, true, true, false);
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
    // Labels start hidden, and only ShowAllLabels shows them again.
    SetLabelsShown(*this, false);
    // Without a "delay" entry the value is -1, so Update never counts. With a delay of 3, onDelay
    // runs on the third Update and never again.
    mDelay = LuaBinding::ToInteger<int>(style.GetNumber("delay", -1.0));
    mOnDelay = style.GetFunction("onDelay");
}

void WndLevelStats::Draw()
{
    // The whole window manager is invalidated on each draw, so the animated window is redrawn
    // every frame.
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
    TWindow::Draw();
}

bool WndLevelStats::Update()
{
    if (mDelay > 0 && --mDelay == 0 && mOnDelay != nullptr)
        mOnDelay->Call();
    return true;
}

void WndLevelStats::ShowAllLabels()
{
    SetLabelsShown(*this, true);
}

void WndLevelStats::SetLabelsShown(TWindow& window, bool shown)
{
    HideLabelsSpider spider(shown);
    window.ForEachChild(spider);
}

TString WndLevelStats::MakeComparisonText(int32_t rank, float previousBest, float score,
                                          const Lookup& text)
{
    // A negative previous best means there is no earlier result, so a first-time text is used.
    if (previousBest < 0.0f)
        return text(IsWon(rank) ? "won_sublevel_for_first_time" : "sublevel_has_not_been_won_yet");
    // A loss with an earlier result shows the high score with two decimals; 123.4 becomes "
    // 123.40".
    if (rank < 2)
        return text("highscore") + Format(" %.2f", static_cast<double>(previousBest));
    // On a tie, previousBest < score is false, so the "you_did_worse" text is used.
    return Outlined(text(previousBest < score ? "you_did_better" : "you_did_worse"));
}

int WndLevelStats::NextTipIndex(int stored)
{
    // The unsigned cast turns negative values into large ones, so the index cycles 0..5: 4 becomes
    // 5, while 5 and -1 become 0.
    return static_cast<unsigned int>(stored) > 4u ? 0 : stored + 1;
}

TString WndLevelStats::MakeTipText(int32_t rank, int tipIndex, const TString& levelKey,
                                   int32_t sublevel, const Lookup& text)
{
    // A win uses the 1-based sublevel in the recap key: key "k" with sublevel 0 gives
    // "story_k_1_recap". A loss uses "tip_" with the index.
    const TString key = IsWon(rank) ? Format("story_%s_%d_recap", levelKey.CStr(), sublevel + 1)
                                    : Format("tip_%d", tipIndex);
    return TString("<br>") + Outlined(text(key));
}

void WndLevelStats::SetText(const TString& name, const TString& text)
{
    // Missing children, or children of another kind, are skipped silently; SetBitmap below does
    // the same.
    if (auto* window = KindCast<Core::YoltText>(FindChild(name)))
        window->SetText(text);
}

void WndLevelStats::SetBitmap(const TString& name, const TString& texture)
{
    if (auto* window = KindCast<Core::YoltBitmap>(FindChild(name)))
        window->SetTexture(TTexture::Get(texture));
}

void WndLevelStats::ShowResults(BaseLevel* level, int32_t rank, float previousBest)
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    TString key;
    int32_t levelIndex = 0;
    int32_t sublevel = 0;
    if (level == nullptr)
        return;
    // Without an activity manager the key stays empty and the sublevel stays 0.
    if (manager != nullptr)
        manager->GetActivityRecord(level, key, levelIndex, sublevel);
    const Lookup text = &TPlatform::LocalText;
    SetText("txtTitle", text("dialog_sublevel_stats_title"));
    const bool won = IsWon(rank);
    SetText("txtStageCompletion",
            text(rank == 3 ? "you_won_expert" : (won ? "you_won" : "you_lose")));
    SetBitmap("bmpJade", won ? kJadeAgree : kJadeNoAgree);
    SetBitmap("bmpMentor", Format(won ? kMentorAgree : kMentorNoAgree, key.CStr()));
    // The retry button is hidden on a win; nothing here shows it again.
    if (won)
        SetShown(FindChild("btnRetry"), false);
    const float score = level->GetScore().GetScore();
    SetText("txtPreviousScoreComparison", MakeComparisonText(rank, previousBest, score, text));
    const float total = level->GetMoneyTotal() + level->GetTipTotal();
    // Whole dollars here; the cents go in a separate label.
    SetText("txtTotal", Format("$ %d", LuaBinding::ToInteger<int>(total)));
    // The cents beside it, as the score bar shows them, so that the two read alike.
    SetText("txtTotalCents", TString(".") + FormatScoreCents(total));
    SetText("txtMinimumScore", FormatScoreTarget(level->GetScore().GetMinimumScore()));
    SetText("txtExpertScore", FormatScoreTarget(level->GetScore().GetExpertScore()));
    SetText("txtServedCustomers", Format("%d", level->GetCustomersPaid()));
    SetText("txtAngryCustomers", Format("%d", level->GetAngryCustomers()));
    SetText("txtSentHomeCustomers", Format("%d", level->GetGuestsSentHome()));
    // The tip index advances and is saved only on a loss, so each loss shows the next tip. On a
    // win, tip stays 0 but the recap key is used instead.
    int tip = 0;
    if (!won && game != nullptr) {
        Core::GameUserData& data = game->GetUserData();
        tip = NextTipIndex(data.GetTipIndex());
        data.SetTipIndex(tip);
    }
    SetText("txtTips", MakeTipText(rank, tip, key, sublevel, text));
    // The badge shows only for an expert win (rank 3).
    SetShown(FindChild("bmpBadge"), rank == 3);
}

} // namespace YOLT::Velmora
