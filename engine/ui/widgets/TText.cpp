/*
 * Shows marked-up text through a TTextLayout, which Init creates only once the window has a width
 * and height above zero. Every drawing, scrolling, link and text call goes through that layout and
 * does nothing without it. Init reads the font and style keys before the base window reads its
 * rectangle, then builds the layout for that rectangle and applies any rotation. Mouse handlers
 * follow the link under the pointer: a press records it, a release on the same link runs the
 * same-named default button of the modal parent, and hovering holds the capture until exit.
 */
#include "engine/ui/widgets/TText.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/script/TLuaTable.h"
#include "engine/ui/window/TDefaultButton.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowManagerHost.h"
#include "engine/ui/window/TWindowScriptLink.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowStyle.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

bool IsTranslatingLabels(const TWindowServices* manager)
{
    const TWindowScriptLink* script = manager != nullptr ? manager->GetWindowScript() : nullptr;
    return script != nullptr && script->GetTranslateLabels();
}

bool IsNumberText(const TString& label)
{
    // strspn counts leading characters from the set, so the label passes only when every character
    // is a digit or a dot: "12.5" passes, while "-1" and "1e3" do not.
    return std::strspn(label.CStr(), "0123456789.") == static_cast<size_t>(label.Length());
}

// The label as shown: "#text" is text itself, numbers stay, anything else is a key of the
// string table, while the window script translates labels.
TString TranslateLabel(const TString& label)
{
    TWindowServices* manager = GetWindowServices();
    // Empty labels, and every label while translation is off, are returned as they are.
    if (label.Length() == 0 || !IsTranslatingLabels(manager))
        return label;
    // Only the leading '#' is dropped: "#Hi" shows as "Hi" and skips the string table.
    if (label.CStr()[0] == '#')
        return TString(label.CStr() + 1);
    if (IsNumberText(label))
        return label;
    return manager->GetHost().GetString(label, {});
}

TVec2 ToVec2(const TPoint& point)
{
    return TVec2(static_cast<float>(point.x), static_cast<float>(point.y));
}

} // namespace

TText::TText() = default;

TText::~TText() = default;

void TText::ReadFont(const TWindowStyle& style)
{
    std::unique_ptr<TLuaTable> font = style.GetTable("font");
    if (!font)
        return;
    // The font table is read by position, 1 to 3; missing entries take the defaults given here.
    mFace = font->GetStringByIndex(1, kDefaultFace);
    // For example, 14.7 becomes 14, while 0.5, -3 and NaN all become kSmallFontSize.
    const double size = font->GetNumberByIndex(2, kDefaultFontSize);
    // A size of 0 means "small"; a negative one (or nonsense) would become a huge unsigned
    // line height.
    mFontSize = size >= 1.0 && size <= static_cast<double>(INT_MAX)
                    ? static_cast<unsigned int>(size)
                    : kSmallFontSize;
    mColour = font->GetColorByIndex(3, TColor(0, 1, 0, 1));
}

void TText::Init(const TWindowStyle& style)
{
    ReadFont(style);
    const TString name = style.GetString("name", "");
    const TString label = TranslateLabel(style.GetString("label", ""));
    const int defaultFlags = style.GetInt("defflags", 0);
    // "defflags" only supplies the default when "flags" is absent.
    const int flags = style.GetInt("flags", defaultFlags);
    const int padding = style.GetInt("padding", 0);
    const float rotation = static_cast<float>(style.GetNumber("rotation", 0.0));
    const int originX = style.GetInt("rotationOriginX", 0);
    const int originY = style.GetInt("rotationOriginY", 0);
    const int rotationAlign = style.GetInt("rotationAlign", 0);

    // The style is read first, and the size is checked after, because the base Init sets the
    // window's rectangle.
    TWindow::Init(style);

    // An empty window returns before the layout is made, so rotation and line spacing are skipped
    // as well.
    if (GetWidth() == 0 || GetHeight() == 0) {
        TraceLog(kEmptyWindowLog, name.CStr(), label.CStr());
        return;
    }
    mLineSpacing = padding;
    CreateLayout(label, GetWidth(), GetHeight(), flags, mFace, mFontSize, mColour);
    if (rotation != 0.0f)
        ApplyRotation(rotation, originX, originY, rotationAlign);
}

void TText::ApplyRotation(float degrees, int originX, int originY, int align)
{
    int ignoredSize = 0;
    // Each origin coordinate is resolved against the window's width or height using its own align
    // bits. The size slot is a throwaway, reset before the second call.
    ResolveCoordinate(originX, ignoredSize, GetWidth(), (align & kAlignCenterX) != 0,
                      (align & kAlignRight) != 0, true);
    ignoredSize = 0;
    ResolveCoordinate(originY, ignoredSize, GetHeight(), (align & kAlignCenterY) != 0,
                      (align & kAlignBottom) != 0, true);
    SetRotation(degrees, originX, originY);
}

bool TText::CreateLayout(const TString& label, int width, int height, int flags,
                         const TString& face, unsigned int fontSize, const TColor& colour)
{
    if (width == 0 || height == 0)
        return false;
    mLayout = CreateTextLayout(label, width, height, flags, face.CStr(), fontSize, colour);
    // The horizontal scale set before the layout existed carries over to the new layout.
    mLayout->SetHorizontalScale(mHorizontalScale);
    SetSize(width, height);
    // The new layout has already taken this size; the label then goes through SetText, which skips
    // a text the layout already holds.
    SetText(label);
    return true;
}

void TText::SetRotation(float degrees, int originX, int originY)
{
    if (mLayout)
        mLayout->SetRotation(degrees, originX, originY);
}

void TText::SetHorizontalScale(float scale)
{
    mHorizontalScale = scale;
    if (mLayout)
        mLayout->SetHorizontalScale(scale);
    InvalidateWindows();
}

void TText::SetDrawScale(float scale)
{
    mDrawScale = scale;
    InvalidateWindows();
}

void TText::SetDrawAlpha(float alpha)
{
    mDrawAlpha = alpha;
    InvalidateWindows();
}

void TText::Draw()
{
    if (!mLayout)
        return;
    TDraw2dScope scope;
    if (!scope.HasBegun())
        return;
    mLayout->DrawInRect(GetLocalRect(), mDrawScale, mLineSpacing, mDrawAlpha);
}

void TText::SetText(const TString& text)
{
    // Setting the same text again returns without asking for a frame.
    if (!mLayout || text == mLayout->GetText())
        return;
    // Every change asks for a frame, the first text of an empty window included.
    InvalidateWindows();
    mLayout->SetText(text);
}

TString TText::GetText() const
{
    return mLayout ? mLayout->GetText() : TString();
}

void TText::SetScroll(float position)
{
    if (!mLayout)
        return;
    const int last = mLayout->CountLinesThatFit(mDrawScale, mLineSpacing);
    // Worked numbers: 10 lines that fit, bias 0.5 and position 0.5 give (0.5 + 10) × 0.5 = 5.25;
    // position 1 gives 10.5.
    const float scroll = (mScrollBias + static_cast<float>(last)) * position;
    // An unchanged position requests no new frame.
    if (scroll == mLayout->GetScrollPosition())
        return;
    mLayout->SetScrollPosition(scroll);
    InvalidateWindows();
}

bool TText::OnMouseDown(const TPoint& point)
{
    if (!mLayout)
        return false;
    mPressedLink = mLayout->GetLinkAt(ToVec2(point), mLineSpacing);
    // Off a link the press is not handled here, and mPressedLink becomes "".
    return mPressedLink.Length() > 0;
}

bool TText::OnMouseUp(const TPoint& point)
{
    if (mPressedLink.Length() == 0)
        return false;
    // The pressed link is cleared first: the button's command may close this dialog.
    const TString pressed = mPressedLink;
    mPressedLink = TString();
    // A release over another link, or over none, still ends the press and is consumed, but presses
    // nothing.
    if (mLayout && mLayout->GetLinkAt(ToVec2(point), mLineSpacing) == pressed)
        PressLinkedButton(pressed);
    return true;
}

void TText::PressLinkedButton(const TString& link)
{
    // A text outside any dialog (an overlay) has no modal parent to search.
    TModalWindow* dialog = GetModalParent();
    // Without a modal parent, or without a window of that name, the link only logs.
    TWindow* found = dialog != nullptr ? dialog->FindChild(link, -1) : nullptr;
    if (found == nullptr) {
        TraceLog(kNoLinkedWindowLog, link.CStr());
        return;
    }
    // A link runs the button's command as Enter does for a default button: no press
    // sound and no change of a toggle's state.
    auto* button = dynamic_cast<TDefaultButton*>(found);
    if (button == nullptr) {
        TraceLog(kLinkedWindowNotButtonLog, link.CStr());
        return;
    }
    // A window that is not a TDefaultButton is refused with a log; only buttons run a command.
    button->DoCommand();
}

bool TText::OnMouseMove(const TPoint& point)
{
    if (!mLayout)
        return false;
    const TVec2 at = ToVec2(point);
    // Only when UpdateHoverLink reports true does the window redraw and take the capture.
    if (!mLayout->UpdateHoverLink(&at, mLineSpacing))
        return false;
    InvalidateWindows();
    if (TWindowServices* manager = GetWindowServices())
        manager->AddCapture(this);
    return true;
}

bool TText::OnMouseExit()
{
    if (mLayout) {
        // A null point clears the hover state of the link.
        mLayout->UpdateHoverLink(nullptr, mLineSpacing);
        InvalidateWindows();
    }
    // The capture is released even when there is no layout.
    if (TWindowServices* manager = GetWindowServices())
        manager->ReleaseCapture(this);
    return true;
}
