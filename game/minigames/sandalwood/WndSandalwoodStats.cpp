#include "game/minigames/sandalwood/WndSandalwoodStats.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "game/core/widgets/YoltText.h"
#include "game/minigames/sandalwood/Sandalwood.h"

#include <cstdio>

namespace YOLT::SandalwoodMinigame {

namespace {

TString Text(const char* key)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetStringTable().GetString(key) : TString(key);
}

TString Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return TString(text);
}

} // namespace

TClassId WndSandalwoodStats::ClassId()
{
    return reinterpret_cast<TClassId>(&WndSandalwoodStats::Create);
}

std::unique_ptr<TWindow> WndSandalwoodStats::Create()
{
    return std::make_unique<WndSandalwoodStats>();
}

WndSandalwoodStats::WndSandalwoodStats() : mCrown(TSprite::Create(-100))
{
    mCrown->SetTexture(TTexture::Get(kCrownTexture));
    mCrown->SetPosition(TVec2(100.0f, 100.0f));
    mCrown->SetVisible(false);
}

void WndSandalwoodStats::PostChildrenInit(const TWindowStyle& style)
{
    WndEndOfGameStats::PostChildrenInit(style);
    StartAnim(kAnimationMs, true, true, false);
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
}

void WndSandalwoodStats::Draw()
{
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
    WndEndOfGameStats::Draw();
    TRenderer* renderer = TRenderer::Get();
    if (renderer == nullptr || !mCrown->IsVisible())
        return;
    const bool began = renderer->Begin2d();
    mCrown->Draw(DrawState());
    if (began)
        renderer->End2d();
}

bool WndSandalwoodStats::IsCrownShown() const
{
    return mCrown->IsVisible();
}

void WndSandalwoodStats::SetText(const char* child, const TString& text)
{
    if (auto* found = FindChild<Core::YoltText>(child))
        found->SetText(text);
}

bool WndSandalwoodStats::FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float&)
{
    auto* game = dynamic_cast<Sandalwood*>(&minigame);
    if (game == nullptr || !game->IsKindOf(&Sandalwood::TypeId))
        return false;
    SetText("txtTitle", Text("dialog_sublevel_stats_title"));
    SetText("txtStageCompletion", Text(rank >= 2 ? "you_won" : "you_lose"));
    SetText("txtCorrect", Format("%d", game->GetCompletedCommands()));
    SetText("txtMultiplier", Format("x %d", game->GetRewardPerCombo()));
    SetText("txtIncense", Format("x %d", static_cast<int>(game->GetScore().GetScore())));
    mCrown->SetVisible(rank == 3);
    SetMentorPicture(game->GetMentorTexture(), game->GetMentorX(), game->GetMentorY());
    return true;
}

} // namespace YOLT::SandalwoodMinigame
