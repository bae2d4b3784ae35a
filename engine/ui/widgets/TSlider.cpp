/*
 * Keeps a value from 0 to 1 and a knob child on a rail drawn from three pictures. Init reads
 * orientation, scale and offset, installs the rail and knob pictures, then places the knob and
 * fits the thickness. Later changes to pictures, orientation or value go back through UpdateSize
 * and PlaceKnob. The knob lives in mPendingKnob until SetKnobImages adopts it into the child list;
 * from then on mKnob is a non-owning pointer that RemoveChild clears. Mouse handlers drag under
 * the window manager's capture and report to the parent with messages.
 */
#include "engine/ui/widgets/TSlider.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/BuildQuad.h"
#include "engine/graphics/TBlendMode.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/TVertexArray.h"
#include "engine/graphics/device/TDeviceState.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/WindowPicture.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::shared_ptr<TTexture> LoadPicture(const TWindow& slider, const TWindowStyle& style,
                                      const char* key)
{
    return LoadWindowPicture(style.GetString(key, ""), 0, DescribeAsker(slider, style));
}

} // namespace

TSlider::TSlider() : mPendingKnob(std::make_unique<TImage>()) {}

TSlider::~TSlider()
{
    // A slider destroyed mid-drag would otherwise leave the manager holding a capture on this
    // window.
    if (TWindowServices* manager = GetWindowServices())
        manager->ReleaseCapture(this);
}

void TSlider::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    // The -1 default marks the key as absent, so absent and negative values both fall back to
    // comparing "w" and "h": w 200 and h 20 give a horizontal slider.
    const double hslider = style.GetNumber("hslider", -1.0);
    if (hslider < 0)
        mHorizontal = style.GetNumber("w", 0) > style.GetNumber("h", 0);
    else
        mHorizontal = style.GetBool("hslider", false);
    SetName(style.GetString("name", ""));
    mScale = static_cast<float>(style.GetNumber("scale", 1.0));
    mCrossOffset = style.GetInt("yoffset", 0);
    // Rail pictures go first, then the knob pictures; that second call adopts the knob, which
    // PlaceKnob and UpdateSize below need.
    SetRailImages(LoadPicture(*this, style, "railtop"), LoadPicture(*this, style, "railmid"),
                  LoadPicture(*this, style, "railbot"));
    SetKnobImages(LoadPicture(*this, style, "sliderimage"),
                  LoadPicture(*this, style, "sliderrollimage"));
    PlaceKnob();
    UpdateSize();
}

std::unique_ptr<TWindow> TSlider::RemoveChild(TWindow* child)
{
    std::unique_ptr<TWindow> removed = TWindow::RemoveChild(child);
    // A non-null result means child really was a child. Comparing it with mKnob tells whether the
    // knob itself left.
    if (removed != nullptr && child == mKnob) {
        mKnob = nullptr;
        // Without a knob nothing can be dragged, so a drag in progress ends here.
        mDragging = false;
    }
    return removed;
}

// ---- value ----

void TSlider::SetValue(float value, bool silent)
{
    // std::clamp would pass NaN straight through, because every comparison with NaN is false; that
    // is why it is refused before clamping.
    if (std::isnan(value)) {
        TraceLog(kNotANumberLog, GetName().CStr());
        return;
    }
    mValue = std::clamp(value, 0.0f, 1.0f);
    // Before the knob joins, the value is stored but not shown, and no message is sent.
    if (mKnob == nullptr)
        return;
    PlaceKnob();
    if (!silent)
        SendToParent(TMessage::kSliderMoved);
}

void TSlider::SetHorizontal(bool horizontal)
{
    mHorizontal = horizontal;
    UpdateSize();
    PlaceKnob();
}

void TSlider::SendToParent(int type)
{
    if (TWindow* parent = GetParent())
        parent->SendMessage(std::make_unique<TMessage>(type, GetName()));
}

// ---- pictures and size ----

void TSlider::SetRailImages(std::shared_ptr<TTexture> top, std::shared_ptr<TTexture> middle,
                            std::shared_ptr<TTexture> bottom)
{
    mRail[kRailTop] = std::move(top);
    mRail[kRailMiddle] = std::move(middle);
    mRail[kRailBottom] = std::move(bottom);
    UpdateSize();
}

void TSlider::SetKnobImages(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollOver)
{
    mKnobNormal = std::move(normal);
    mKnobRollOver = std::move(rollOver);
    // The flag is reset so that the next ShowRollOver(true) is not skipped as a repeat.
    mShowingRollOver = false;
    // Before adoption the picture goes to the pending knob; after adoption it goes to the child.
    TImage* knob = mKnob != nullptr ? mKnob : mPendingKnob.get();
    if (knob != nullptr)
        knob->SetImage(mKnobNormal, mScale);
    // After the first call mPendingKnob is empty, so later calls only change the pictures.
    if (mPendingKnob)
        mKnob = Adopt(std::move(mPendingKnob)); // a plain image never refuses
    // The knob's new picture can change its size, and that size counts toward the slider's
    // thickness.
    UpdateSize();
}

void TSlider::ShowRollOver(bool rollOver)
{
    if (mKnob == nullptr || rollOver == mShowingRollOver)
        return;
    mShowingRollOver = rollOver;
    // Without a roll-over picture the knob keeps its own rather than vanishing.
    mKnob->SetImage(rollOver && mKnobRollOver ? mKnobRollOver : mKnobNormal, mScale);
}

void TSlider::PlaceKnob()
{
    if (mKnob == nullptr)
        return;
    if (mHorizontal) {
        // The knob's corner travels the length minus the knob's own size. For example, width 200,
        // knob 20 and value 0.5 give 90, truncated to an int.
        const float along = mValue * static_cast<float>(GetWidth() - mKnob->GetWidth());
        mKnob->MoveTo(static_cast<int>(along), mCrossOffset);
    } else {
        const float along = mValue * static_cast<float>(GetHeight() - mKnob->GetHeight());
        mKnob->MoveTo(mCrossOffset, static_cast<int>(along));
    }
}

void TSlider::UpdateSize()
{
    int thickness = 0;
    for (const std::shared_ptr<TTexture>& part : mRail) {
        // Rail pictures are drawn upright, so their width is the thickness across. A width of 15
        // at scale 1.5 gives 22.
        if (part)
            thickness = std::max(thickness, static_cast<int>(mScale * part->GetWidth()));
    }
    if (mKnob != nullptr) {
        const int knobAcross = mHorizontal ? mKnob->GetHeight() : mKnob->GetWidth();
        // The offset counts in either direction: offset -4 with a knob 16 across needs 20.
        thickness = std::max(thickness, std::abs(mCrossOffset) + knobAcross);
    }
    mThickness = thickness;
    // Only the side across the rail changes; the length stays as the style or caller set it.
    if (mHorizontal)
        SetSize(GetWidth(), thickness);
    else
        SetSize(thickness, GetHeight());
}

// ---- input ----

bool TSlider::IsOnKnob(const TPoint& point) const
{
    return mKnob != nullptr && mKnob->GetRect().Contains(point.x, point.y);
}

void TSlider::ReleaseCapture()
{
    if (TWindowServices* manager = GetWindowServices())
        manager->ReleaseCapture(this);
}

bool TSlider::OnMouseDown(const TPoint& point)
{
    if (mKnob == nullptr)
        return false;
    // A press on the knob starts a drag and takes the capture, so later moves reach the slider
    // even off the window.
    if (IsOnKnob(point)) {
        mDragging = true;
        if (TWindowServices* manager = GetWindowServices())
            manager->AddCapture(this);
        return true;
    }
    const TRect& knob = mKnob->GetRect();
    // A press off the knob is compared with the knob's left or top edge. Presses at or past that
    // edge count as forward.
    const bool before = mHorizontal ? point.x < knob.left : point.y < knob.top;
    SendToParent(before ? TMessage::kSliderPageBack : TMessage::kSliderPageForward);
    // Page presses are consumed even though the value does not change here.
    return true;
}

bool TSlider::OnMouseMove(const TPoint& point)
{
    // The roll-over picture stays while dragging, even when the pointer has slipped off the knob.
    ShowRollOver(mDragging || IsOnKnob(point));
    // The capture is held during a drag or while the pointer is inside the window; otherwise it is
    // released and the roll-over is cleared.
    if (mDragging || GetLocalRect().Contains(point.x, point.y)) {
        if (TWindowServices* manager = GetWindowServices())
            manager->AddCapture(this);
    } else {
        ReleaseCapture();
        ShowRollOver(false);
    }
    if (!mDragging)
        return false;
    // A slider without length has one place only: 0 (the division would give NaN).
    const int length = GetLength();
    const int along = mHorizontal ? point.x : point.y;
    // The pointer's place over the full length becomes the value, so x 150 on width 200 gives
    // 0.75. A pointer past either end is held to 1 or 0 by SetValue.
    SetValue(length > 0 ? static_cast<float>(along) / static_cast<float>(length) : 0.0f, false);
    return true;
}

bool TSlider::OnMouseUp(const TPoint& point)
{
    if (!mDragging)
        return false;
    // The drag ends before ShowRollOver, so the roll-over now follows only whether the pointer is
    // over the knob.
    mDragging = false;
    ShowRollOver(IsOnKnob(point));
    if (!GetLocalRect().Contains(point.x, point.y)) {
        ReleaseCapture();
        ShowRollOver(false);
    }
    // Sent on every release that ends a drag, whether or not the value moved.
    SendToParent(TMessage::kSliderReleased);
    return true;
}

bool TSlider::OnMouseExit()
{
    // While dragging, the capture and the roll-over are kept, so the drag survives the pointer
    // leaving the window.
    if (mDragging)
        return true;
    ShowRollOver(false);
    ReleaseCapture();
    return true;
}

// ---- drawing ----

void TSlider::Draw()
{
    TDraw2dScope scope;
    if (!scope.HasBegun())
        return;
    TRenderer* renderer = TRenderer::Get();
    renderer->SetBlendMode(kBlendNormal);
    // Exchanging x and y for a horizontal slider mirrors the quad and reverses its winding; with
    // culling on, those quads could be dropped.
    renderer->SetCullMode(TCull::None);
    const auto lengthOf = [this](RailPart part) {
        // Lengths come from the unscaled picture heights: the caps keep their natural height and
        // only the middle stretches.
        return mRail[part] ? mRail[part]->GetHeight() : 0;
    };
    const int top = lengthOf(kRailTop);
    const int bottom = lengthOf(kRailBottom);
    // Length 200 with caps of 10 and 10 gives a middle of 180. A slider shorter than both caps
    // gets no middle at all, never a negative one.
    const int middle = std::max(0, GetLength() - top - bottom);
    DrawRailPart(mRail[kRailTop], 0, top);
    DrawRailPart(mRail[kRailMiddle], top, middle);
    DrawRailPart(mRail[kRailBottom], top + middle, bottom);
}

void TSlider::DrawRailPart(const std::shared_ptr<TTexture>& texture, int along, int length)
{
    if (!texture || length <= 0)
        return;
    const int across = mHorizontal ? GetHeight() : GetWidth();
    // Integer division centres the picture: across 20 and width 15 give left 2 and right 17.
    const float left = static_cast<float>((across - texture->GetWidth()) / 2);
    const float right = left + static_cast<float>(texture->GetWidth());
    const float start = static_cast<float>(along);
    const float end = static_cast<float>(along + length);
    // Rail coordinates: x across, y along; a horizontal slider exchanges them.
    TVec2 corners[4] = {TVec2(left, start), TVec2(right, start), TVec2(right, end),
                        TVec2(left, end)};
    if (mHorizontal) {
        for (TVec2& corner : corners)
            std::swap(corner.x, corner.y);
    }
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    texture->GetSurfaceSize(surfaceWidth, surfaceHeight);
    // A zero surface side would make the texture-coordinate divisions below divide by zero.
    if (surfaceWidth <= 0 || surfaceHeight <= 0)
        return;
    TTexCoordRect texCoords;
    // The picture may fill only part of its surface: 15 by 30 in a 16 by 32 surface gives 0.9375
    // on both axes.
    texCoords.right = static_cast<float>(texture->GetWidth()) / static_cast<float>(surfaceWidth);
    texCoords.bottom = static_cast<float>(texture->GetHeight()) / static_cast<float>(surfaceHeight);
    TLitVertex quad[4];
    BuildQuad(TVec2(), quad, corners, texCoords, TMat3(), mAlpha, TColor(1, 1, 1, 1));
    // Two triangles: corners (0,0) (1,0) (0,1) and (1,0) (1,1) (0,1).
    TLitVertex triangles[6] = {quad[0], quad[1], quad[3], quad[1], quad[2], quad[3]};
    TRenderer* renderer = TRenderer::Get();
    renderer->SetTexture(texture);
    // The quad is sent as six vertices, two triangles, with the rail texture set just before.
    renderer->DrawVertices(TPrimitiveType::TriangleList, TVertexArray(triangles, 6));
}
