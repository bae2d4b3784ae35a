/*
 * Builds and runs a button window. Init assembles a root sprite holding the state sprite, the
 * label and an invisible mask container. It also reads the per-state pictures and colours, the
 * command slots, the sounds, and the enter, roll-over and roll-out animators that all move the
 * root. The pointer handlers keep two flags, mOver and mPressed, and use them to move between the
 * up, over, down and disabled states, capturing the pointer while it hovers so the exit is seen.
 * Update ticks only the animator held in mCurrent, with mPending keeping a roll-over that arrived
 * during the enter animation. It also advances an optional particle burst and sets the window's
 * pace.
 */
#include "game/core/widgets/YoltButton.h"

#include "engine/foundation/files/TFile.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/window/TWindowManagerHost.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/anim/Animator.h"
#include "game/core/anim/MatrixAngles.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/SoundTypeMap.h"
#include "game/core/widgets/PrivateCopy.h"
#include "game/core/widgets/WidgetStyle.h"
#include "game/core/widgets/YoltButtonAction.h"

#include <cmath>

namespace YOLT::Core {

using Tweening::Animator;

namespace {

constexpr int kLabelLayer = 10;
constexpr int kMaskLayer = -1;
// The label's box side until LoadLabel sets it to the up picture's size.
constexpr int kLabelStartBox = 100;
// The label's text layout: centred across and down its box.
constexpr int kLabelLayoutFlags = 5;
constexpr int kMaskAlpha = 255; // only fully opaque mask pixels hit
// Run through the window script when a button styled with "close" is released.
constexpr const char* kCloseText = "CloseWindow();";
// Formatted with kParticleScale, 1.0f gives "pScale:Init(fScale * 1.00);", which runs in the
// particle system's script after loading.
constexpr const char* kParticleScaleFormat = "pScale:Init(fScale * %.2f);";
constexpr float kParticleScale = 1.0f;

// Indexed by state number, so SetState finds a state's colour at the same index.
const char* const kColourKeys[YoltButton::kStateCount] = {"upColor", "overColor", "downColor",
                                                          "disabledColor"};
// The style key of each command slot; "command" falls back to "releaseCommand".
const char* const kCommandKeys[YoltButton::kCommandCount] = {
    "pressCommand",   "command",         "releaseOutsideCommand", "rollOverCommand",
    "rollOutCommand", "dragOverCommand", "dragOutCommand"};

TWindowManager* Manager()
{
    // May return null; every caller here checks before use.
    return GetWindowManager();
}

// The picture a "graphics" entry names: a name, or a table with "texture" and
// "colormatrix" (a private copy). Null for an empty name.
std::shared_ptr<TTexture> LoadPicture(TLuaTable& list, int index)
{
    // A table entry with an empty "texture" gives null even when a "colormatrix" is present.
    // Callers pass state + 1 because Lua indices start at 1.
    if (std::unique_ptr<TLuaTable> entry = list.GetTableByIndex(index)) {
        const TString name = entry->GetString("texture");
        if (name.Length() == 0)
            return nullptr;
        std::unique_ptr<TLuaTable> colours = entry->GetTable("colormatrix");
        return MakeColourAdjustedCopy(TTexture::Get(name), colours.get());
    }
    const TString name = list.GetStringByIndex(index);
    return name.Length() > 0 ? TTexture::Get(name) : nullptr;
}

int BoxSide(int low, int high)
{
    // Inverted or empty extents give 0: 10 to 74 gives 64, and 74 to 10 gives 0.
    return high > low ? high - low : 0;
}

} // namespace

YoltButton::YoltButton()
{
    // Every state starts untinted and fully opaque until LoadGraphics reads its colour key.
    mColours.fill(TColor(1.0f, 1.0f, 1.0f, 1.0f));
}

YoltButton::~YoltButton()
{
    // Drops any pointer capture so the manager is not left holding this window once it is gone.
    if (TWindowManager* manager = Manager())
        manager->ReleaseCapture(this);
}

// ---- building ----

void YoltButton::Init(const TWindowStyle& style)
{
    // The order matters. The label box needs the up picture from LoadGraphics, SetEnabled needs
    // the state sprite and colours, and the animations need mRoot as their target.
    TWindow::Init(style);
    LoadGraphics(style);
    LoadLabel(style);
    ReadCommands(style);
    LoadSounds(style);
    mClose = style.GetBool("close", false);
    SetEnabled(style.GetBool("enabled", true));
    LoadAnimations(style);
    const double scale = style.GetNumber("scale", 1.0);
    if (scale != 1.0)
        SetScale(static_cast<float>(scale));
    FitSize(style);
    mAnimations.StartEnter();
    // Without a delay, StartEnter has already started the enter animation, so it becomes the one
    // animator Update ticks. With a delay, Update takes it over when the count-down ends.
    if (mAnimations.GetEnter() != nullptr && !mAnimations.IsWaiting())
        mCurrent = mAnimations.GetEnter();
    PlaceWindowFromTable(this, style);
}

void YoltButton::LoadGraphics(const TWindowStyle& style)
{
    mRoot = TSprite::Create();
    mStateSprite = TSprite::Create();
    mStateSprite->SetFlags(DrawState::kUseOrigin);
    LoadPictures(style);
    // The state sprite starts on the up picture, and SetEnabled later sets the right one.
    mStateSprite->SetTexture(mPictures[kUp]);
    mRoot->AddChild(mStateSprite);
    LoadPlacement(style);
    for (int state = 0; state < kStateCount; ++state)
        mColours[static_cast<size_t>(state)] =
            style.GetColor(kColourKeys[state], TColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The alpha threshold the state sprite's hit test uses when there is no mask.
    mHitAlpha = style.GetInt("hitAlpha", kDefaultHitAlpha);
    LoadMask(style);
}

void YoltButton::LoadPictures(const TWindowStyle& style)
{
    std::unique_ptr<TLuaTable> list = style.GetTable("graphics");
    if (!list)
        return;
    for (int state = 0; state < kStateCount; ++state) {
        std::shared_ptr<TTexture> picture = LoadPicture(*list, state + 1);
        // A missing picture falls back on the previous state's, and a missing disabled picture on
        // the up one. A list holding only "up.png" thus shows that picture in every state, while a
        // missing up picture stays null.
        if (!picture && state > kUp)
            picture = mPictures[static_cast<size_t>(state == kDisabled ? kUp : state - 1)];
        mPictures[static_cast<size_t>(state)] = picture;
    }
}

void YoltButton::LoadPlacement(const TWindowStyle& style)
{
    std::unique_ptr<TLuaTable> table = style.GetTable("positionMatrix");
    if (!table)
        return;
    // Unlike ReadPlacementMatrix, this path also reads "skewX" and "skewY".
    TMat3 matrix;
    matrix.At(2, 0) = static_cast<float>(table->GetNumber("x", 0));
    matrix.At(2, 1) = static_cast<float>(table->GetNumber("y", 0));
    matrix.Scale(static_cast<float>(table->GetNumber("scaleX", 1)),
                 static_cast<float>(table->GetNumber("scaleY", 1)));
    const float rotation = static_cast<float>(table->GetNumber("rotation", 0));
    // A nonzero rotation wins, and the skew keys are then ignored.
    if (rotation != 0.0f) {
        matrix.Rotate(rotation * kRadiansPerDegree);
    } else {
        // The axes' current angles (0 after a plain positive scale) are measured and the skew
        // degrees added to them: a "skewX" of 10 turns the Y axis by about 0.1745 radians.
        const float skewX = std::atan2(-matrix.At(1, 0), matrix.At(1, 1));
        const float skewY = std::atan2(matrix.At(0, 1), matrix.At(0, 0));
        Tweening::SetMatrixYAxisAngle(
            matrix, skewX + static_cast<float>(table->GetNumber("skewX", 0)) * kRadiansPerDegree);
        Tweening::SetMatrixXAxisAngle(
            matrix, skewY + static_cast<float>(table->GetNumber("skewY", 0)) * kRadiansPerDegree);
    }
    mRoot->SetMatrix(matrix);
    // The matrix is stored in the animations too, so SetScale composes with this placement.
    mAnimations.GetPlacement() = matrix;
}

void YoltButton::LoadMask(const TWindowStyle& style)
{
    const TString name = style.GetString("mask", TString());
    if (name.Length() == 0)
        return;
    std::shared_ptr<TTexture> picture = TTexture::Get(name);
    // A mask name that fails to load leaves hit testing on the state sprite.
    if (!picture)
        return;
    std::shared_ptr<TSprite> container = TSprite::Create(kMaskLayer);
    // The container stays hidden, so the mask is never drawn but still serves HitTest.
    container->SetVisible(false);
    mMask = TSprite::Create(0, picture);
    mMask->SetFlags(DrawState::kUseOrigin);
    container->AddChild(mMask);
    mRoot->AddChild(container);
}

void YoltButton::LoadLabel(const TWindowStyle& style)
{
    const WidgetFont font = ReadWidgetFont(style);
    mLabel = TextSprite::Create(kLabelLayer, kLabelStartBox, kLabelStartBox, font.name.CStr(),
                                TString(), kLabelLayoutFlags);
    mLabel->SetFontSize(font.size);
    mLabel->SetColor(font.colour.r, font.colour.g, font.colour.b, font.colour.a);
    const TString label = style.GetString("label", TString());
    // A label without text is hidden rather than left empty.
    if (label.Length() > 0)
        mLabel->SetText(ResolveLabel(label));
    else
        mLabel->SetVisible(false);
    // Without an up picture the label keeps its own box.
    if (const std::shared_ptr<TTexture>& up = mPictures[kUp])
        mLabel->SetBoxSize(up->GetWidth(), up->GetHeight());
    if (std::unique_ptr<TLuaTable> placement = style.GetTable("labelMatrix"))
        mLabel->SetMatrix(ReadPlacementMatrix(*placement));
    // The label is a child of the root, so the placement and the animators move it with the
    // picture.
    mRoot->AddChild(mLabel);
}

void YoltButton::ReadCommands(const TWindowStyle& style)
{
    for (int index = 0; index < kCommandCount; ++index) {
        std::unique_ptr<TLuaFunction> function = style.GetFunction(kCommandKeys[index]);
        // Only the release slot has a fallback key; slots without a function keep no action.
        if (!function && index == kReleaseCommand)
            function = style.GetFunction("releaseCommand");
        if (function)
            SetAction(std::make_unique<LuaAction>(std::move(function)), index);
    }
}

void YoltButton::LoadSounds(const TWindowStyle& style)
{
    TWindowManager* manager = Manager();
    // Without a window manager the sounds load with a null asset manager.
    TAssetManager* cache = manager != nullptr ? manager->GetHost().GetAssetManager() : nullptr;
    const int group = SoundTypeMap::Instance().GetGroup("sfx_type");
    const auto load = [&](const char* key) -> std::shared_ptr<TSound> {
        const TString name = style.GetString(key, TString());
        return name.Length() > 0 ? TSound::Get(cache, name, true, group) : nullptr;
    };
    mPressSound = load("sound");
    mRollOverSound = load("rolloversound");
    mDisabledSound = load("disabledsound");
}

void YoltButton::LoadAnimations(const TWindowStyle& style)
{
    // Buttons load no loop animation. The enter animator acts on mRoot, so it moves picture, label
    // and mask together.
    mAnimations.Load(style, mRoot, GetName().CStr(), false);
    std::unique_ptr<TLuaTable> over = style.GetTable("rolloveranimation");
    // Add returns null for a missing table, and PlayAnimation ignores null.
    mRollOver = mAnimations.Add(over.get());
    std::unique_ptr<TLuaTable> out = style.GetTable("rolloutanimation");
    mRollOut = mAnimations.Add(out.get());
    StartAnim(WidgetAnimations::ReadPeriod(style), true, true, false);
}

void YoltButton::FitSize(const TWindowStyle& style)
{
    int width = style.GetInt("width", 0);
    int height = style.GetInt("height", 0);
    // "width" and "height" count only as a pair: "width" 100 with no "height" makes both come from
    // "w" and "h".
    if (width == 0 || height == 0) {
        width = style.GetInt("w", 0);
        height = style.GetInt("h", 0);
    }
    if (width == 0 || height == 0) {
        // Only the pictures size the button: a button without them is an empty box.
        TRect bounds;
        mStateSprite->GetBounds(bounds, mRoot->GetDrawState());
        if (width == 0)
            width = mPictures[kUp] ? BoxSide(bounds.left, bounds.right) : 0;
        if (height == 0)
            height = mPictures[kUp] ? BoxSide(bounds.top, bounds.bottom) : 0;
    }
    SetSize(width, height);
}

// ---- state ----

void YoltButton::SetAction(std::unique_ptr<Action> action, int index)
{
    // An index out of range drops the action.
    if (index >= 0 && index < kCommandCount)
        mCommands[static_cast<size_t>(index)] = std::move(action);
}

const std::shared_ptr<TTexture>& YoltButton::GetStateTexture(int state) const
{
    // A static empty pointer lets an out-of-range state still return a reference.
    static const std::shared_ptr<TTexture> kNone;
    return state >= 0 && state < kStateCount ? mPictures[static_cast<size_t>(state)] : kNone;
}

void YoltButton::SetStateTexture(int state, std::shared_ptr<TTexture> texture)
{
    if (state < 0 || state >= kStateCount)
        return;
    mPictures[static_cast<size_t>(state)] = std::move(texture);
    // A picture for another state is stored and shows the next time SetState picks that state.
    if (state == mState && mStateSprite)
        mStateSprite->SetTexture(mPictures[static_cast<size_t>(state)]);
}

void YoltButton::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    // Enabling always returns to up, even with the pointer over the button.
    SetState(enabled ? kUp : kDisabled);
    if (!enabled) {
        if (TWindowManager* manager = Manager())
            manager->ReleaseCapture(this);
        // mOver is left as it is, so hovering stays tracked while the button is disabled.
        mPressed = false;
    }
}

void YoltButton::SetState(int state)
{
    if (state < 0 || state >= kStateCount || !mStateSprite)
        return;
    const TColor& colour = mColours[static_cast<size_t>(state)];
    mStateSprite->SetTexture(mPictures[static_cast<size_t>(state)]);
    // The state colour sets tint and alpha on both the label and the picture.
    for (TSprite* sprite : {static_cast<TSprite*>(mLabel.get()), mStateSprite.get()}) {
        if (sprite == nullptr)
            continue;
        sprite->SetTint(colour);
        sprite->SetAlpha(colour.a);
    }
    mState = state;
    // A state change asks for its own frame, which is why Update need not count it.
    if (TWindowManager* manager = Manager())
        manager->Invalidate();
}

bool YoltButton::FireCommand(int index)
{
    TWindowManager* manager = Manager();
    if (index == kReleaseCommand && manager != nullptr)
        manager->QueueMessage(std::make_unique<TMessage>(TMessage::kButtonPress, GetName()));
    RunCommand(index);
    if (index == kReleaseCommand && mClose) {
        if (TScript* script = WindowScript::Get())
            script->DoLuaString(kCloseText);
    }
    // mClose is returned for every index, not only for the release.
    return mClose;
}

void YoltButton::RunCommand(int index)
{
    if (index < 0 || index >= kCommandCount)
        return;
    if (Action* action = mCommands[static_cast<size_t>(index)].get())
        action->Execute(*this);
}

void YoltButton::PlayAnimation(Animator* animator)
{
    if (animator == nullptr)
        return;
    const Animator* enter = mAnimations.GetEnter();
    // While the enter animation waits or plays, a roll-over is kept for later and anything else
    // clears it, so hovering in and out before it ends plays nothing.
    if (enter != nullptr && !mAnimations.IsEnterOver()) {
        mPending = animator == mRollOver ? animator : nullptr;
        return;
    }
    // Only one animator runs at a time; the one it replaces is stopped.
    if (mCurrent != nullptr)
        mCurrent->Stop();
    mCurrent = animator;
    mCurrent->Play();
    // Wakes the window so it steps every period again while this animator plays.
    mAnimations.Wake(*this);
}

void YoltButton::ResetState()
{
    if (TWindowManager* manager = Manager())
        manager->ReleaseCapture(this);
    mOver = false;
    mPressed = false;
    SetState(kUp);
    if (mCurrent != nullptr)
        mCurrent->Rewind();
    mCurrent = nullptr;
    mPending = nullptr;
    // The enter animation is stopped when there is one, otherwise the roll-out.
    if (Animator* enter = mAnimations.GetEnter())
        enter->Stop();
    else if (mRollOut != nullptr)
        mRollOut->Stop();
}

void YoltButton::SetScale(float s)
{
    mAnimations.SetScale(s);
}

void YoltButton::AttachParticleSystem(const TString& file)
{
    // A missing file leaves any current particles as they were.
    if (!FileExists(file))
        return;
    if (!mParticles)
        mParticles = std::make_unique<TLuaParticleSystem>();
    // An existing system is reset and reused.
    mParticles->Reset();
    mParticles->Load(file);
    if (TScript* script = mParticles->GetScript()) {
        script->SetGlobalBool("gActive", true);
        script->DoLuaString(TString::Printf(kParticleScaleFormat, kParticleScale));
    }
    TRect bounds;
    mRoot->GetBounds(bounds, DrawState());
    // The burst is placed at the centre of the root's bounds.
    mParticlePosition = TVec3(static_cast<float>(bounds.left + bounds.right) / 2.0f,
                              static_cast<float>((bounds.top + bounds.bottom) / 2), 1.0f);
}

// ---- drawing and updates ----

void YoltButton::Draw()
{
    TDraw2dScope scope;
    if (!scope.HasBegun())
        return;
    // The root draws the state sprite, the label and the hidden mask container.
    mRoot->Draw(DrawState());
    // Particles are drawn after the root, over the button.
    if (mParticles)
        mParticles->Draw(mParticlePosition);
}

bool YoltButton::Update()
{
    bool changed = false;
    // When the delay ends, the enter animation becomes the current animator.
    if (mAnimations.CountDownEnter()) {
        mCurrent = mAnimations.GetEnter();
        changed = true;
    }
    // A roll-over held back during the enter animation plays once that animation is over.
    if (mPending != nullptr && mAnimations.IsEnterOver()) {
        Animator* pending = mPending;
        mPending = nullptr;
        PlayAnimation(pending);
        changed = true;
    }
    if (mCurrent != nullptr) {
        // IsPlaying is asked before Tick, so the frame this tick plays counts.
        changed = changed || mCurrent->IsPlaying();
        mCurrent->Tick();
    }
    if (mParticles) {
        mParticles->Update(kParticleStepMs);
        // A burst that has ended is dropped: the button comes to rest.
        if (mParticles->IsDone())
            mParticles.reset();
        changed = true;
    }
    const TColor& tint = mRoot->GetDrawState().tint;
    const TColor& shown = mStateSprite->GetDrawState().tint;
    // Whenever the root's tint differs from the state sprite's, the state sprite takes it and a
    // frame is asked for.
    if (tint.r != shown.r || tint.g != shown.g || tint.b != shown.b || tint.a != shown.a) {
        mStateSprite->SetTint(tint);
        changed = true;
    }
    // A button that stands still asks for no frame (its state changes ask for their own).
    if (TWindowManager* manager = Manager(); manager != nullptr && changed)
        manager->Invalidate();
    // The button also counts as busy while a roll-over waits, a burst runs or the current animator
    // plays, since it ticks these itself rather than through WidgetAnimations::Update.
    mAnimations.Pace(*this, mAnimations.IsBusy() || mPending != nullptr || mParticles ||
                                (mCurrent != nullptr && mCurrent->IsPlaying()));
    return true;
}

// ---- pointer ----

bool YoltButton::IsTakingInput() const
{
    // A hidden root takes no pointer input.
    return mRoot && mRoot->IsVisible();
}

bool YoltButton::ResetWhenWindowDisabled()
{
    // Only a disabled window with the button hovered or pressed is reset, and the handlers then
    // return false.
    if (IsWindowEnabled() || (!mPressed && !mOver))
        return false;
    ResetState();
    return true;
}

bool YoltButton::HitTest(const TPoint& point) const
{
    const TVec2 at(static_cast<float>(point.x), static_cast<float>(point.y));
    // A loaded mask decides hits on its own. Both tests use the root's draw state, so the
    // placement applies.
    if (mMask)
        return mMask->HitTest(at, mRoot->GetDrawState(), kMaskAlpha);
    return mStateSprite->HitTest(at, mRoot->GetDrawState(), mHitAlpha);
}

bool YoltButton::OnMouseMove(const TPoint& point)
{
    if (!IsTakingInput() || ResetWhenWindowDisabled())
        return false;
    const bool hit = HitTest(point);
    // When already over, staying inside changes nothing and leaving runs LeaveButton.
    if (mOver) {
        if (hit)
            return true;
        LeaveButton();
        return false;
    }
    if (!hit)
        return false;
    mOver = true;
    // A disabled button records the hover, so OnMouseDown can play the disabled sound, but it
    // changes no state and takes no capture.
    if (!mEnabled)
        return true;
    // Dragged back in while pressed, the button returns to the down state without the sound or the
    // roll-over animation.
    if (mPressed) {
        SetState(kDown);
        RunCommand(kDragOverCommand);
        OnDragOver();
        return true;
    }
    Play(mRollOverSound);
    SetState(kOver);
    PlayAnimation(mRollOver);
    RunCommand(kRollOverCommand);
    OnRollOver();
    if (TWindowManager* manager = Manager())
        manager->AddCapture(this);
    return true;
}

void YoltButton::LeaveButton()
{
    mOver = false;
    // A disabled button only clears the hover flag.
    if (!mEnabled)
        return;
    SetState(kUp);
    // While pressed the capture is kept, so a release outside still arrives.
    if (mPressed) {
        RunCommand(kDragOutCommand);
        OnDragOut();
        return;
    }
    PlayAnimation(mRollOut);
    RunCommand(kRollOutCommand);
    OnRollOut();
    if (TWindowManager* manager = Manager())
        manager->ReleaseCapture(this);
}

bool YoltButton::OnMouseExit()
{
    if (!IsTakingInput() || ResetWhenWindowDisabled())
        return false;
    // Acts only with the window enabled; ResetWhenWindowDisabled has dealt with a disabled window.
    if (IsWindowEnabled() && mOver)
        LeaveButton();
    return false;
}

bool YoltButton::OnMouseDown(const TPoint& point)
{
    // A press needs mOver from an earlier move; a press without a hover is ignored.
    if (!IsTakingInput() || ResetWhenWindowDisabled() || !IsWindowEnabled() || !mOver)
        return false;
    // A disabled button gives feedback instead: its sound and a message naming it.
    if (!mEnabled) {
        Play(mDisabledSound);
        if (TWindowManager* manager = Manager())
            manager->QueueMessage(std::make_unique<TMessage>(kDisabledPressMessage, GetName()));
        return false;
    }
    mPressed = true;
    Play(mPressSound);
    SetState(kDown);
    RunCommand(kPressCommand);
    OnPress(point);
    return true;
}

bool YoltButton::OnMouseUp(const TPoint& point)
{
    if (!IsTakingInput() || ResetWhenWindowDisabled() || !mPressed || !mEnabled)
        return false;
    mPressed = false;
    // Released inside, the button goes back to the over state and the release command fires. The
    // capture stays, since the pointer is still over.
    if (mOver) {
        SetState(kOver);
        FireCommand(kReleaseCommand);
        OnRelease(point);
        return true;
    }
    // Released outside, the button goes to up, plays the roll-out and ends the capture.
    SetState(kUp);
    PlayAnimation(mRollOut);
    RunCommand(kReleaseOutsideCommand);
    OnReleaseOutside(point);
    if (TWindowManager* manager = Manager())
        manager->ReleaseCapture(this);
    return false;
}

bool YoltButton::OnPress(const TPoint&)
{
    // A hook for derived buttons; the handlers here ignore its result.
    return false;
}

bool YoltButton::OnRelease(const TPoint&)
{
    return false;
}

bool YoltButton::OnReleaseOutside(const TPoint&)
{
    return false;
}

void YoltButton::Play(const std::shared_ptr<TSound>& sound)
{
    // A sound that was not set or did not load is skipped.
    if (sound)
        sound->Play(false);
}

} // namespace YOLT::Core
