/*
 * Fills and draws the Mixer's end-of-level window. The constructor makes a hidden crown sprite.
 * PostChildrenInit starts the window's animation task and lays the treatment pictures out for the
 * player's tier. FillStats writes the title, outcome, bottle count and treatment counts into named
 * text children and shows the crown only for rank 3. Draw paints the crown over the window in a 2D
 * pass.
 */
#include "game/minigames/mixer/WndMixerStats.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TWindowAnim.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ClassIdentity.h"
#include "game/minigames/mixer/Mixer.h"
#include "game/minigames/mixer/MixerTier.h"

#include <cmath>

namespace YOLT::MixerMinigame {

namespace {

constexpr int kCrownLayer = -100;

// Rank 2 maps to the win text and rank 3 to the expert text; every other rank, 0 and 1 included,
// maps to the loss text.
const char* OutcomeKey(int32_t rank)
{
    if (rank == 2)
        return "you_won";
    if (rank == 3)
        return "you_won_expert";
    return "you_lose";
}

} // namespace

WndMixerStats::WndMixerStats() : mCrown(TSprite::Create(kCrownLayer, TTexture::Get(kCrownImage)))
{
    mCrown->SetPosition(TVec2(kCrownX, kCrownY));
    mCrown->SetVisible(false);
}

WndMixerStats::~WndMixerStats() = default;

void WndMixerStats::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    StartAnim(kAnimPeriodMs, true, true, false);
    // Nothing of the window itself moves: the task rides along with the turns other work
    // brings, and the window is drawn again only when something shown changes.
    if (TWindowAnim* anim = GetAnimTask())
        anim->StartWithTurns();
    Core::BaseGame* game = Core::BaseGame::Instance();
    // Without a game instance the tier comes from highest level 0.
    LayOut(TierForHighestLevel(game != nullptr ? game->GetUserData().GetHighestLevel() : 0));
}

void WndMixerStats::LayOut(int32_t tier)
{
    // Tier 3 or above keeps the script's placement. Every lower tier hides butter; only tier 1
    // also hides aloe, so a tier of 0 or below is laid out like tier 2.
    if (tier >= 3)
        return;
    HideChild("bmpButter");
    HideChild("txtTreatmentsButter");
    if (tier == 1) {
        HideChild("bmpAloe");
        HideChild("txtTreatmentsAloe");
    }
    // Hiding changes only flags, so the butter picture's rect still marks where the centre is.
    // Example: butter left 400 and chocolate left 200 give m = 300; tier 2 then puts chocolate at
    // 220, its text at 160, aloe at 380 and its text at 320.
    const std::optional<float> middle = MidpointX("bmpButter", "bmpChocolate");
    if (!middle)
        return;
    const float m = *middle;
    if (tier == 1) {
        // The && chain stops at the first missing child, leaving the later ones unmoved.
        MoveChildX("bmpChocolate", m) && MoveChildX("txtTreatmentsChocolate", m - 60.0f);
        return;
    }
    MoveChildX("bmpChocolate", m - 80.0f) && MoveChildX("txtTreatmentsChocolate", m - 140.0f) &&
        MoveChildX("bmpAloe", m + 80.0f) && MoveChildX("txtTreatmentsAloe", m + 20.0f);
}

bool WndMixerStats::FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float& /*value*/)
{
    const Mixer* mixer = Core::KindCast<Mixer>(&minigame);
    if (mixer == nullptr) {
        TraceLog("ERROR: mixer: the results window shows only the Mixer's results, not %s's",
                 minigame.GetClassName());
        return false;
    }
    SetChildText("txtTitle", TPlatform::LocalText("dialog_sublevel_stats_title"));
    SetChildText("txtStageCompletion", TPlatform::LocalText(OutcomeKey(rank)));
    SetChildText("txtWheels", TString::Printf("%d", static_cast<int>(mixer->GetBottlesFilled())));
    const char* const counts[] = {"txtTreatmentsChocolate", "txtTreatmentsAloe",
                                  "txtTreatmentsButter"};
    // Index 0 is chocolate, 1 is aloe and 2 is butter; the index is passed as the kind to
    // GetEarnedTreatments.
    for (int kind = 0; kind < 3; ++kind)
        SetChildText(counts[kind], TString::Printf("x %d", mixer->GetEarnedTreatments(kind)));
    mCrown->SetVisible(rank == 3);
    SetMentorPicture(minigame.GetMentorTexture(), minigame.GetMentorX(), minigame.GetMentorY());
    return true;
}

bool WndMixerStats::IsCrownShown() const
{
    return mCrown->IsVisible();
}

void WndMixerStats::Draw()
{
    TWindow::Draw();
    TRenderer* renderer = TRenderer::Get();
    if (renderer == nullptr || !mCrown->IsVisible())
        return;
    // End2d is called only when Begin2d reported true, so a begin that returned false is never
    // paired with an end.
    const bool began = renderer->Begin2d();
    const TRect screen = GetScreenRect();
    // The crown is offset from the window's top-left on screen, so kCrownX and kCrownY are
    // relative to the window.
    mCrown->Draw(DrawState(TVec2(static_cast<float>(screen.left), static_cast<float>(screen.top))));
    if (began)
        renderer->End2d();
}

void WndMixerStats::SetChildText(const char* name, const TString& text)
{
    if (auto* window = KindCast<TText>(FindChild(name)))
        window->SetText(text);
}

void WndMixerStats::HideChild(const char* name)
{
    if (TWindow* window = FindChild(name))
        window->SetFlags(window->GetFlags() & ~TWindow::kShown);
}

bool WndMixerStats::MoveChildX(const char* name, float x)
{
    TWindow* window = FindChild(name);
    if (window == nullptr)
        return false;
    // std::trunc rounds towards zero: 219.5 gives 219 and -0.5 gives 0.
    window->MoveTo(static_cast<int>(std::trunc(x)), window->GetRect().top);
    return true;
}

std::optional<float> WndMixerStats::MidpointX(const char* a, const char* b)
{
    const TWindow* first = FindChild(a);
    const TWindow* second = FindChild(b);
    if (first == nullptr || second == nullptr)
        return std::nullopt;
    const float left = static_cast<float>(first->GetRect().left);
    // Written as left plus half the difference, so it also works when b lies left of a: 400 and
    // 200 give 300.
    return left + (static_cast<float>(second->GetRect().left) - left) / 2.0f;
}

} // namespace YOLT::MixerMinigame
