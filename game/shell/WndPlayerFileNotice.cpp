/*
 * Fits the player-file notice box to its message once the children are built. PostChildrenInit
 * works out the room the screen leaves for the message, and FitMessage shrinks the line height
 * until the text fits. The message's height change then moves the children below it, stretches the
 * middle panel picture, and resizes and re-centres the box. The old bottom edge is measured before
 * the message is resized, because MoveChildrenBelow selects children by it.
 */
#include "game/shell/WndPlayerFileNotice.h"

#include "engine/foundation/math/TMat3.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/widgets/YoltBitmap.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

// The screen the box is centred on when its parent has no size.
constexpr int kScreenHeight = 600;

} // namespace

void WndPlayerFileNotice::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    auto* message = FindChild<TText>(kMessage);
    if (message == nullptr || message->GetLayout() == nullptr)
        return;
    const TWindow* parent = GetParent();
    // A parent with no height falls back to kScreenHeight, 600.
    const int screen =
        parent != nullptr && parent->GetHeight() > 0 ? parent->GetHeight() : kScreenHeight;
    // What the box holds besides its message.
    const int around = GetHeight() - message->GetHeight();
    // With a 600 screen, the 8 margin on each side and 200 around the message, the room is 384.
    const int height = FitMessage(*message, screen - 2 * kScreenMargin - around);
    // Negative when the text needs less height than the script gave it.
    const int delta = height - message->GetHeight();
    const int below = message->GetTop() + message->GetHeight();
    message->SetSize(message->GetWidth(), height);
    message->GetLayout()->SetSize(message->GetWidth(), height);
    // The message itself lies above its old bottom edge, so it does not move.
    MoveChildrenBelow(below, delta);
    StretchMiddle(delta);
    SetSize(GetWidth(), GetHeight() + delta);
    // The left edge is kept; a 400-high box on a 600 screen gets top 100.
    MoveTo(GetLeft(), (screen - GetHeight()) / 2);
    InvalidateWindows();
}

int WndPlayerFileNotice::FitMessage(TText& message, int room)
{
    TTextLayout& layout = *message.GetLayout();
    unsigned int size = message.GetFontSize();
    // Lowers the line height by one per step until the text fits or the size reaches
    // kSmallestFontSize.
    while (layout.GetTotalHeight() > room && size > kSmallestFontSize)
        layout.SetLineHeight(--size);
    // The height is at least the final size and at most the room, or the size when the room is
    // smaller: a text still 500 high with room 384 gets 384.
    return std::clamp(layout.GetTotalHeight(), int(size), std::max(room, int(size)));
}

void WndPlayerFileNotice::MoveChildrenBelow(int from, int delta)
{
    for (const std::unique_ptr<TWindow>& child : GetChildren())
        if (child->GetTop() >= from)
            child->MoveTo(child->GetLeft(), child->GetTop() + delta);
}

void WndPlayerFileNotice::StretchMiddle(int delta)
{
    auto* middle = FindChild<Core::YoltBitmap>(kPanelMiddle);
    if (middle == nullptr || middle->GetSprite() == nullptr ||
        middle->GetSprite()->GetTexture() == nullptr)
        return;
    const int picture = middle->GetSprite()->GetTexture()->GetHeight();
    // Kept at least one pixel high, however far delta shrinks it.
    const int height = std::max(1, middle->GetHeight() + delta);
    // A picture with no height is left unstretched, which also avoids dividing by zero.
    if (picture <= 0)
        return;
    TMat3 stretch;
    // Only the height is scaled: a 20-high picture stretched to 60 gets factor 3.
    stretch.Scale(1.0f, float(height) / float(picture));
    middle->GetAnimations().GetPlacement() = stretch;
    middle->GetSprite()->SetMatrix(stretch);
    middle->SetSize(middle->GetWidth(), height);
}

} // namespace YOLT::Velmora
