#include "game/minigames/meditation/WndMeditationStats.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltText.h"
#include "game/minigames/meditation/MeditationMiniGame.h"

#include <cstdint>
#include <cstdio>

namespace YOLT::SpaMeditation {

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

const char* Headline(int32_t rank)
{
    if (rank == 3)
        return "you_won_expert";
    return rank == 2 ? "you_won" : "you_lose";
}

} // namespace

TClassId WndMeditationStats::ClassId()
{
    return reinterpret_cast<TClassId>(&WndMeditationStats::Create);
}

std::unique_ptr<TWindow> WndMeditationStats::Create()
{
    return std::make_unique<WndMeditationStats>();
}

WndMeditationStats::WndMeditationStats() : mCrown(TSprite::Create(-100))
{
    mCrown->SetTexture(TTexture::Get(kCrownTexture));
    mCrown->SetPosition(TVec2(100.0f, 100.0f));
    mCrown->SetVisible(false);
}

void WndMeditationStats::PostChildrenInit(const TWindowStyle& style)
{
    WndEndOfGameStats::PostChildrenInit(style);
    StartAnim(kAnimationMs, true, true, false);
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
}

void WndMeditationStats::Draw()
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

bool WndMeditationStats::IsCrownShown() const
{
    return mCrown->IsVisible();
}

void WndMeditationStats::SetText(const char* child, const TString& text)
{
    TWindow* found = FindChild(child);
    if (auto* yolt = WindowCast<Core::YoltText>(found))
        yolt->SetText(text);
    else if (auto* plain = WindowCast<TText>(found))
        plain->SetText(text);
}

bool WndMeditationStats::FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float&)
{
    auto* game = dynamic_cast<MeditationMiniGame*>(&minigame);
    if (game == nullptr)
        return false;
    SetText("txtTitle", Text("dialog_sublevel_stats_title"));
    SetText("txtStageCompletion", Text(Headline(rank)));
    SetText("txtDreams", Format("%d", game->GetRelaxingDestroyed()));
    SetText("txtNightmares", Format("%d", static_cast<int>(game->GetScore().GetScore())));
    Core::BaseGame* base = Core::BaseGame::Instance();
    const int bonus = base != nullptr ? base->GetUserData().GetMeditationBonus() : 0;
    SetText("txtValue", Format("$ %d", static_cast<uint16_t>(kBaseValue + bonus)));
    mCrown->SetVisible(rank == 3);
    SetMentorPicture(game->GetMentorTexture(), game->GetMentorX(), game->GetMentorY());
    return true;
}

} // namespace YOLT::SpaMeditation
