/*
 * Implements a push, toggle or radio button whose layers hold one picture per state. Init reads
 * the style into the type, flags, sounds, hit mask, picture layers and Lua command. The mouse
 * handlers move the button between Up, Over and Down and take or release the window manager's
 * capture. A release on the button calls PressButton, which shows Pressed, plays the press sound
 * and runs DoCommand, then switches toggle and radio buttons. ShowState turns the state and on
 * flag into a layer through LayerOf and plays the roll-over sound, and switching a radio button on
 * clears the rest of its group among its siblings.
 */
#include "engine/ui/widgets/TButton.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/seams/TWindowManagerSeam.h"
#include "engine/graphics/TTexture.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/widgets/TButtonLuaAction.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/WindowPicture.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowManagerHost.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowStyle.h"

namespace {

// One layer per picture: push buttons use layers 0 to 2, and toggle and radio buttons also use
// layer 3 for over-while-on.
constexpr unsigned int kLayerCount = 4;
// A mask pixel whose red, green and blue are all below this is not part of the button.
constexpr uint32_t kMaskThreshold = 20;
// Volume group of button sounds.
constexpr int kSoundGroup = 0;

bool IsMaskPixelOn(uint32_t pixel)
{
    // The top byte is ignored. For example, 0x00101010 has every channel at 16, below 20, so it is
    // off; 0x00001400 has green at 20, so it is on.
    return ((pixel >> 16) & 0xFF) >= kMaskThreshold || ((pixel >> 8) & 0xFF) >= kMaskThreshold ||
           (pixel & 0xFF) >= kMaskThreshold;
}

// The layer a state shows, or -1 for none (Pressed, and states of unknown types).
int LayerOf(TButton::Type type, TButton::State state, bool on)
{
    // Push buttons use the state's number as the layer: Up 0, Down 1, Over 2.
    if (type == TButton::Type::Push)
        return state == TButton::State::Pressed ? -1 : static_cast<int>(state);
    // When on, up and down trade pictures; for example, an on radio button in Up shows layer 1,
    // the down picture.
    switch (state) {
    case TButton::State::Up:
        return on ? 1 : 0;
    case TButton::State::Down:
        return on ? 0 : 1;
    case TButton::State::Over:
        return on ? 3 : 2;
    default:
        return -1;
    }
}

} // namespace

TButton::TButton() : TWindowIdentified(kLayerCount) {}

TButton::~TButton()
{
    if (TWindowServices* manager = GetWindowServices())
        manager->ReleaseCapture(this);
}

// ---- building ----

bool TButton::OnAttach()
{
    SetState(State::Up);
    return true;
}

void TButton::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    const int type = style.GetInt("type", 0);
    // Values outside 0..2, such as 3 or -1, fall back to a push button.
    if (type < 0 || type > static_cast<int>(Type::Radio)) {
        TraceLog("ui: button %s: no button type %d; a push button instead", GetName().CStr(), type);
        SetType(Type::Push);
    } else {
        SetType(static_cast<Type>(type));
    }
    const float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    unsigned int flags = 0;
    if (style.GetBool("sendToParent", false))
        flags |= kSendToParent;
    if (style.GetBool("close", false))
        flags |= kClose;
    if (style.GetBool("default", false))
        flags |= kDefault;
    // This is assigned before "on" is read, so the kOn that SetToggleState adds below is not
    // overwritten.
    mButtonFlags = flags;
    // Before "on": a radio button that begins its own group must not switch off the
    // group before it.
    SetClassFlags(kBeginsGroup, style.GetBool("beginGroup", false));
    if (style.GetBool("on", false))
        SetToggleState(true);

    SetSound(State::Down, style.GetString("sound", ""));
    SetSound(State::Over, style.GetString("rolloversound", ""));
    const TString mask = style.GetString("mask", "");
    if (mask.Length() > 0)
        SetMask(LoadWindowPicture(mask, 0, DescribeAsker(*this, style)));
    // This must come after SetType, because the number of pictures read depends on mType.
    ReadGraphics(style, scale);
    if (std::unique_ptr<TLuaFunction> command = style.GetFunction("command"))
        SetCommand(std::move(command));
    // From now on children (the label, decorations) belong to every layer.
    SelectLayer(-1);
}

void TButton::ReadGraphics(const TWindowStyle& style, float scale)
{
    std::unique_ptr<TLuaTable> graphics = style.GetTable("graphics");
    if (!graphics)
        return;
    int flip = 0;
    if (style.GetBool("hflip", false))
        flip |= TImage::kFlipHorizontal;
    if (style.GetBool("vflip", false))
        flip |= TImage::kFlipVertical;
    const bool rotate = style.GetBool("rotate", false);
    // Lua indexes start at 1, so table entry i+1 becomes the picture of layer i.
    const int count = mType == Type::Push ? 3 : 4;
    const TString asker = DescribeAsker(*this, style);
    for (int i = 0; i < count; ++i) {
        const TString name = graphics->GetStringByIndex(i + 1, "");
        // A missing name leaves that layer without a picture; the later layers are still read.
        if (name.Length() == 0)
            continue;
        auto image = std::make_unique<TImage>();
        image->SetName(TString::Printf("image%d", i));
        image->SetFlip(flip);
        image->SetRotate(rotate);
        image->SetImage(LoadWindowPicture(name, 0, asker), scale);
        // The layer is selected before Adopt so that the image joins layer i only.
        SelectLayer(i);
        Adopt(std::move(image));
    }
    FitToChildren();
}

void TButton::PostChildrenInit(const TWindowStyle& style)
{
    TLayeredWindow::PostChildrenInit(style);
    // Init left every layer selected (-1); this picks the layer for Up, or layer 1 when the button
    // is on.
    SetState(State::Up);
}

// ---- input ----

bool TButton::OnMouseDown(const TPoint& point)
{
    // Capture is taken only when coming from Up; an Over button already took it in OnMouseMove.
    if (mState == State::Up) {
        if (TWindowServices* manager = GetWindowServices())
            manager->AddCapture(this);
    }
    SetState(State::Down);
    // This is called for its side effect: a press outside the rectangle or on a dark mask pixel
    // goes straight back to Up and releases the capture.
    IsOutside(point);
    return true;
}

bool TButton::OnMouseUp(const TPoint& point)
{
    // A release outside was already reset to Up by IsOutside, so nothing runs.
    if (mState == State::Up || IsOutside(point))
        return true;
    // A failed press has already gone back to Up inside PressButton.
    if (mState == State::Down && !PressButton())
        return true;
    // If the command hid the button, it returns to Up and releases the capture instead of showing
    // Over.
    if (IsShown())
        SetState(State::Over);
    else
        OnMouseExit();
    return true;
}

bool TButton::OnMouseMove(const TPoint& point)
{
    if (IsOutside(point))
        return false;
    // Moves while in Over or Down change nothing; only entering from Up switches to Over.
    if (mState == State::Up) {
        SetState(State::Over);
        if (TWindowServices* manager = GetWindowServices())
            manager->AddCapture(this);
    }
    return true;
}

bool TButton::OnMouseExit()
{
    if (mState != State::Up) {
        if (TWindowServices* manager = GetWindowServices())
            manager->ReleaseCapture(this);
        SetState(State::Up);
    }
    return true;
}

bool TButton::IsOutside(const TPoint& point)
{
    // The mask is read only for points inside the rectangle, so GetWidth and GetHeight are
    // positive there. An empty mask makes the whole rectangle count.
    const bool inside = point.x >= 0 && point.x < GetWidth() && point.y >= 0 &&
                        point.y < GetHeight() && (mMask.empty() || IsOnMask(point));
    if (inside)
        return false;
    OnMouseExit();
    return true;
}

bool TButton::IsOnMask(const TPoint& point) const
{
    // The mask is stretched over the button.
    const int64_t x = int64_t(point.x) * mMaskWidth / GetWidth();
    const int64_t y = int64_t(point.y) * mMaskHeight / GetHeight();
    if (x < 0 || y < 0 || x >= mMaskWidth || y >= mMaskHeight)
        return false;
    return IsMaskPixelOn(mMask[size_t(y) * size_t(mMaskWidth) + size_t(x)]);
}

// ---- states ----

void TButton::SetState(State state)
{
    const State old = mState;
    mState = state;
    // ShowState runs even when the state is unchanged, so SetToggleState can refresh the layer
    // without a sound.
    ShowState(state, old);
}

void TButton::ShowState(State newState, State oldState)
{
    // Only states that own a sound entry play one: Pressed (shown while a press runs)
    // has none.
    const bool hasSound = static_cast<size_t>(newState) < kSoundCount;
    // No sound plays for an unchanged state, for entering Down (PressButton plays the press
    // sound), for leaving Pressed (so the Over after a press is silent) or while the button is
    // hidden.
    if (hasSound && newState != oldState && newState != State::Down && oldState != State::Pressed &&
        IsShown())
        PlaySound(newState);
    const int layer = LayerOf(mType, newState, GetToggleState());
    // For -1 the current layer stays, so Pressed keeps showing the down picture.
    if (layer >= 0)
        SelectLayer(layer);
}

void TButton::PlaySound(State state)
{
    const std::shared_ptr<TSound>& sound = GetSound(state);
    if (sound)
        sound->Play(false);
}

void TButton::SetType(Type type)
{
    mType = type;
    InvalidateWindows();
}

unsigned int TButton::ToggleOn()
{
    const unsigned int previous = mButtonFlags;
    // The layer is not refreshed here; call SetState to show the change.
    mButtonFlags ^= kOn;
    return previous;
}

void TButton::SetToggleState(bool on)
{
    // The others are switched off before this one is set. A button without a parent has no group.
    if (on && mType == Type::Radio && GetParent() != nullptr)
        SwitchOffGroup();
    mButtonFlags = on ? mButtonFlags | kOn : mButtonFlags & ~kOn;
    SetState(mState);
}

// The parent's children from the back of the list to the front are the order in which
// they were made.
void TButton::SwitchOffGroup()
{
    const TChildList& children = GetParent()->GetChildren();
    std::vector<TWindow*> made;
    for (auto at = children.rbegin(); at != children.rend(); ++at)
        made.push_back(at->get());
    // Start stays at made.size() when no kBeginsGroup appears at or before this button, and then
    // nothing is switched off. Example: with A(begin), B, C(begin) and this button D, start
    // becomes 2, so only C is switched off.
    size_t start = made.size();
    for (size_t i = 0; i < made.size(); ++i) {
        if ((made[i]->GetFlags() & kBeginsGroup) != 0)
            start = i;
        if (made[i] == this)
            break;
    }
    for (size_t i = start; i < made.size(); ++i) {
        // The start button may begin the group itself; the next button that begins a group ends
        // it.
        if (i > start && (made[i]->GetFlags() & kBeginsGroup) != 0)
            break;
        auto* other = KindCast<TButton>(made[i]);
        if (other != nullptr && other != this)
            other->SetToggleState(false);
    }
}

// ---- pressing ----

void TButton::Press()
{
    PressButton();
}

bool TButton::PressButton()
{
    // Pressed has no sound slot and no layer, so nothing plays and the down picture stays.
    ShowState(State::Pressed, State::Down);
    if (IsShown())
        PlaySound(State::Down);
    TWindowServices* manager = GetWindowServices();
    // If a different modal window is on top after the command, or the button left the tree, the
    // toggle state is left as it is.
    if (DoCommand() && manager != nullptr && manager->GetTopModal() == GetModalParent()) {
        if (mType == Type::Radio)
            SetToggleState(true);
        else if (mType == Type::Toggle)
            SetToggleState(!GetToggleState());
        return true;
    }
    // This returns the button to Up and releases the capture.
    OnMouseExit();
    return false;
}

bool TButton::DoCommand()
{
    TWindowServices* manager = GetWindowServices();
    // This is read before the command runs, as is the message below, so both reflect the button as
    // it was before the press.
    const bool toParentOfTop = (mButtonFlags & kSendToParent) != 0;
    if ((mButtonFlags & kClose) != 0 && manager != nullptr) {
        if (TModalWindow* modal = GetModalParent()) {
            manager->QueueMessage(
                std::make_unique<TMessage>(TMessage::kCloseWindow, modal->GetIdString()));
        } else {
            TraceLog("ui: button %s: a close button outside any dialog closes nothing",
                     GetName().CStr());
        }
        if (auto* script = dynamic_cast<TScript*>(manager->GetScript()))
            script->SetGlobalString("gReturnValue", GetName());
    }
    TWindow* target = GetParent();
    if (toParentOfTop) {
        TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
        target = top != nullptr ? top->GetParent() : nullptr;
    }
    auto message = std::make_unique<TMessage>(TMessage::kButtonPress, GetName(), target);
    if (mAction)
        RunAction();
    // A command that closed the dialog took the button out of the tree: its press
    // message has nobody left to tell.
    const bool stayed = IsInWindowTree();
    // A sendToParent message is queued even when the button left the tree, because its target is
    // not the button's parent.
    if ((stayed || toParentOfTop) && manager != nullptr)
        manager->QueueMessage(std::move(message));
    return stayed;
}

// The action may replace the command (SetCommand from inside the command): the running
// one is kept alive until it has returned.
void TButton::RunAction()
{
    // While the action runs, mAction is null and GetAction answers null.
    std::unique_ptr<Action> running = std::move(mAction);
    mRunningAction = true;
    mReplacedWhileRunning = false;
    running->Execute(*this);
    mRunningAction = false;
    // When it was replaced, including by SetAction(nullptr), the new value stays and the old
    // action is destroyed as running leaves scope.
    if (!mReplacedWhileRunning)
        mAction = std::move(running);
}

bool TButton::IsInWindowTree() const
{
    TWindowServices* manager = GetWindowServices();
    const TWindow* root = manager != nullptr ? manager->GetRootWindow() : nullptr;
    if (root == nullptr)
        return false;
    // The search starts at the parent, so a button that is itself the root is not counted as in
    // the tree.
    for (const TWindow* window = GetParent(); window != nullptr; window = window->GetParent()) {
        if (window == root)
            return true;
    }
    return false;
}

void TButton::SetAction(std::unique_ptr<Action> action)
{
    mAction = std::move(action);
    if (mRunningAction)
        mReplacedWhileRunning = true;
}

void TButton::SetCommand(std::unique_ptr<TLuaFunction> function)
{
    SetAction(function ? std::make_unique<LuaAction>(std::move(function)) : nullptr);
}

// ---- sounds and mask ----

void TButton::SetSound(State state, const TString& name)
{
    // Only Down and Over have sound entries that SetSound fills.
    if (state != State::Down && state != State::Over) {
        TraceLog("ui: button %s: state %d has no sound", GetName().CStr(), static_cast<int>(state));
        return;
    }
    TWindowServices* manager = GetWindowServices();
    TAssetManager* cache = manager != nullptr ? manager->GetHost().GetAssetManager() : nullptr;
    mSounds[static_cast<size_t>(state)] =
        name.Length() > 0 ? TSound::Get(cache, name, true, kSoundGroup) : nullptr;
}

const std::shared_ptr<TSound>& TButton::GetSound(State state) const
{
    // A static empty pointer lets states without a slot, such as Pressed, still return a
    // reference.
    static const std::shared_ptr<TSound> kNone;
    const auto index = static_cast<size_t>(state);
    return index < kSoundCount ? mSounds[index] : kNone;
}

void TButton::SetMask(const std::shared_ptr<TTexture>& texture)
{
    mMask.clear();
    mMaskWidth = 0;
    mMaskHeight = 0;
    uint32_t* pixels = nullptr;
    int pitch = 0;
    // Without a lockable texture the mask stays empty, so the whole rectangle reacts.
    if (!texture || !texture->Lock(pixels, pitch))
        return;
    const int width = texture->GetWidth();
    const int height = texture->GetHeight();
    // Pitch is counted in pixels of uint32_t. Rows are copied one at a time to drop padding; with
    // width 30 and pitch 32, two pixels per row are skipped.
    if (width > 0 && height > 0 && pitch >= width) {
        mMask.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = pixels + size_t(y) * size_t(pitch);
            std::copy(row, row + width, mMask.begin() + std::ptrdiff_t(y) * width);
        }
        mMaskWidth = width;
        mMaskHeight = height;
    }
    // The texture is unlocked even when its size was unusable and no mask was kept.
    texture->Unlock();
}

// ---- label ----

// Among the children only: a button itself named "label" must not answer for its label.
TLabelWindow* TButton::FindLabel() const
{
    for (const std::unique_ptr<TWindow>& child : GetChildren()) {
        // Each child's subtree is searched and the first window named "label" ends the search,
        // even if it is not a TLabelWindow, in which case the answer is null.
        if (TWindow* found = child->FindChild("label"))
            return dynamic_cast<TLabelWindow*>(found);
    }
    return nullptr;
}

TString TButton::GetLabel() const
{
    const TLabelWindow* label = FindLabel();
    return label != nullptr ? label->GetLabel() : TString();
}

void TButton::SetLabel(const TString& text)
{
    if (TLabelWindow* label = FindLabel())
        label->SetLabel(text);
}
