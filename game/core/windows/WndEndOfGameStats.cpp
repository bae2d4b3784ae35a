/*
 * Results window for the end of a minigame. It sets stat texts on children of either text widget
 * kind, shows an optional mentor picture, and draws an optional crown sprite above its own
 * contents in a 2D pass. The crown sprite is created the first time it is shown, and is afterwards
 * only hidden or shown again.
 */
#include "game/core/windows/WndEndOfGameStats.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/widgets/YoltText.h"

namespace YOLT::Core {

namespace {

// Layer and position given to the crown sprite when it is created.
constexpr int kCrownLayer = -100;
constexpr float kCrownX = 100.0f;
constexpr float kCrownY = 100.0f;

} // namespace

bool WndEndOfGameStats::FillStats(BaseMiniGame& minigame, int32_t& rank, float& value)
{
    (void)minigame;
    (void)rank;
    (void)value;
    return false;
}

void WndEndOfGameStats::SetMentorPicture(const TString& picture, float x, float y)
{
    // An empty picture name leaves the mentor as it was.
    if (picture.Length() == 0)
        return;
    TImage* mentor = FindChild<TImage>("bmpMentor");
    if (mentor == nullptr)
        return;
    mentor->SetImage(TTexture::Get(picture, 0), 1.0f);
    // x and y are truncated toward zero.
    mentor->MoveTo(static_cast<int>(x), static_cast<int>(y));
}

void WndEndOfGameStats::Draw()
{
    // The crown is drawn after the window's own contents, so it lies above them.
    TWindow::Draw();
    TRenderer* renderer = TRenderer::Get();
    if (renderer == nullptr || !IsCrownShown())
        return;
    // End2d is called only when this call began the 2D pass, so a pass that was already open is
    // left for its owner to end.
    const bool began = renderer->Begin2d();
    mCrown->Draw(DrawState());
    if (began)
        renderer->End2d();
}

bool WndEndOfGameStats::IsCrownShown() const
{
    return mCrown != nullptr && mCrown->IsVisible();
}

void WndEndOfGameStats::ShowCrown(bool shown)
{
    if (mCrown == nullptr) {
        // Hiding a crown that was never created creates nothing.
        if (!shown)
            return;
        mCrown = TSprite::Create(kCrownLayer);
        mCrown->SetTexture(TTexture::Get(kCrownTexture));
        mCrown->SetPosition(TVec2(kCrownX, kCrownY));
    }
    mCrown->SetVisible(shown);
}

void WndEndOfGameStats::SetStatText(const char* child, const TString& text)
{
    TWindow* found = FindChild(child);
    // YoltText is tried first; a missing child, or one of neither kind, leaves the text unset.
    if (auto* yolt = KindCast<YoltText>(found))
        yolt->SetText(text);
    else if (auto* plain = KindCast<TText>(found))
        plain->SetText(text);
}

} // namespace YOLT::Core
