#pragma once

// The button of every game screen (window type "YoltButton"): one picture per state (up,
// over, down, disabled) with a colour per state, an optional text label, an optional hit
// mask, an optional particle effect, sounds, and enter, roll-over and roll-out
// animations. Pointer events drive the state machine below, which fires up to seven
// commands (YoltButtonAction.h), each usually a Lua function of the style.
//
// States and commands. Up (0) -> over (1) when the pointer comes over the button (roll
// over: command 3; the button captures the mouse), over -> down (2) at the press
// (command 0), down -> over at the release over the button (the button's command: a
// "button press" message named after the button, command 1, and with "close" the
// dialog's CloseWindow), down -> up when the pointer leaves while pressed (drag out,
// command 6) and back (drag over, command 5), any -> up at a release outside (command 2)
// or a roll out (command 4). Disabled (3) by SetEnabled(false) or "enabled" = false: a
// press then only plays the disabled sound and queues a message 1000 named after the
// button. While the window itself is hidden the button is reset and takes no input;
// while its picture waits for the enter animation it takes none either.
//
// Style keys, beside the window's own:
//   "graphics"        up to four pictures (up, over, down, disabled): a name, or
//                     {texture = name, colormatrix = {...}} for a colour-adjusted private
//                     copy; an empty or missing entry takes the previous state's picture
//                     (the disabled state the up picture)
//   "positionMatrix"  {x, y, scaleX, scaleY, rotation, skewX, skewY}
//   "upColor", "overColor", "downColor", "disabledColor"   {r, g, b, a} (white)
//   "hitAlpha"        the least alpha under the pointer that hits (128)
//   "mask"            a hit mask: only its fully opaque pixels hit
//   "font", "label", "labelMatrix"   the label (WidgetStyle.h), sized to the up picture
//   "sound", "rolloversound", "disabledsound"   effects ("sfx_type" group)
//   "command" (else "releaseCommand"), "pressCommand", "releaseOutsideCommand",
//   "rollOverCommand", "rollOutCommand", "dragOverCommand", "dragOutCommand"
//   "close" (false), "enabled" (true)
//   "enteranimation", "delay", "rolloveranimation", "rolloutanimation", "fps"
//   "scale" (1); "width", "height", else "w", "h": the size (0: the pictures')
// then the window is placed by PlaceWindowFromTable.
//
// A button without an up picture is a box of 0 x 0 unless the style sizes it; its label
// keeps its own box. Main thread only.

#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TVec3.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/widgets/WidgetAnimations.h"

#include <array>
#include <memory>

class TLuaParticleSystem;
class TSound;
class TSprite;
class TTexture;

namespace YOLT::Core {

namespace Tweening {
class Animator;
}

class TextSprite;

class YoltButton : public TWindowIdentified<YoltButton, TWindow, "YoltButton">
{
public:
    class Action;
    class LuaAction;

    enum State : int
    {
        kUp = 0,
        kOver = 1,
        kDown = 2,
        kDisabled = 3,
        kStateCount = 4,
    };
    enum Command : int
    {
        kPressCommand = 0,
        kReleaseCommand = 1, // the button's command
        kReleaseOutsideCommand = 2,
        kRollOverCommand = 3,
        kRollOutCommand = 4,
        kDragOverCommand = 5,
        kDragOutCommand = 6,
        kCommandCount = 7,
    };
    // The message a press on a disabled button queues (named after the button).
    static constexpr int kDisabledPressMessage = 1000;
    static constexpr int kDefaultHitAlpha = 128;
    // The particle effect's update step per button update.
    static constexpr int kParticleStepMs = 16;

    YoltButton();
    ~YoltButton() override;

    void Init(const TWindowStyle& style) override;
    void Draw() override;
    bool Update() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseExit() override;
    bool OnMouseHover(const TPoint& point) override { return OnMouseMove(point); }

    // Replaces the action of a command slot (0 to 6; null empties it).
    void SetAction(std::unique_ptr<Action> action, int index);
    void SetStateTexture(int state, std::shared_ptr<TTexture> texture);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    // Shows state's picture and colour.
    void SetState(int state);
    int GetState() const { return mState; }
    // Runs command index as the state machine does; the answer is the close flag.
    bool FireCommand(int index);
    // Plays animator (roll-over or roll-out) in place of the current one; during the
    // enter animation a roll-over waits for its end and anything else cancels it.
    void PlayAnimation(Tweening::Animator* animator);
    // Back to up, without capture, its animations rewound.
    void ResetState();
    void SetScale(float s);
    // Plays the particle effect file (when it exists) at the button's centre, with its
    // "pScale" initialised to "fScale" and "gActive" set; the effect is dropped once its
    // script reports it done.
    void AttachParticleSystem(const TString& file);

    bool IsOver() const { return mOver; }
    bool IsPressed() const { return mPressed; }
    const std::shared_ptr<TTexture>& GetStateTexture(int state) const;
    const std::shared_ptr<TSprite>& GetRoot() const { return mRoot; }
    const std::shared_ptr<TSprite>& GetStateSprite() const { return mStateSprite; }
    const std::shared_ptr<TextSprite>& GetLabel() const { return mLabel; }
    Tweening::Animator* GetCurrentAnimation() const { return mCurrent; }
    Tweening::Animator* GetPendingAnimation() const { return mPending; }
    Tweening::Animator* GetRollOverAnimation() const { return mRollOver; }
    Tweening::Animator* GetRollOutAnimation() const { return mRollOut; }
    WidgetAnimations& GetAnimations() { return mAnimations; }
    const TLuaParticleSystem* GetParticles() const { return mParticles.get(); }

protected:
    // Called after the matching command; the button itself does nothing in them.
    virtual bool OnPress(const TPoint& point);
    virtual bool OnRelease(const TPoint& point);
    virtual bool OnReleaseOutside(const TPoint& point);
    virtual bool OnRollOver() { return false; }
    virtual bool OnRollOut() { return false; }
    virtual bool OnDragOver() { return false; }
    virtual bool OnDragOut() { return false; }

private:
    void LoadGraphics(const TWindowStyle& style);
    void LoadPictures(const TWindowStyle& style);
    void LoadPlacement(const TWindowStyle& style);
    void LoadMask(const TWindowStyle& style);
    void LoadLabel(const TWindowStyle& style);
    void ReadCommands(const TWindowStyle& style);
    void LoadSounds(const TWindowStyle& style);
    void LoadAnimations(const TWindowStyle& style);
    void FitSize(const TWindowStyle& style);

    bool IsWindowEnabled() const { return (GetFlags() & kShown) != 0; }
    bool IsTakingInput() const;
    // Resets a pressed or hovered button whose window was disabled; true when it did.
    bool ResetWhenWindowDisabled();
    bool HitTest(const TPoint& point) const;
    void LeaveButton();
    void RunCommand(int index);
    static void Play(const std::shared_ptr<TSound>& sound);

    bool mOver = false;
    bool mPressed = false;
    bool mEnabled = true;
    std::array<std::shared_ptr<TTexture>, kStateCount> mPictures;
    std::shared_ptr<TSound> mRollOverSound;
    std::shared_ptr<TSound> mPressSound;
    std::shared_ptr<TSound> mDisabledSound;
    std::array<TColor, kStateCount> mColours;
    std::shared_ptr<TSprite> mRoot;
    std::shared_ptr<TextSprite> mLabel;
    std::shared_ptr<TSprite> mStateSprite;
    WidgetAnimations mAnimations;
    Tweening::Animator* mRollOver = nullptr; // owned by mAnimations
    Tweening::Animator* mRollOut = nullptr;
    Tweening::Animator* mCurrent = nullptr;
    Tweening::Animator* mPending = nullptr;
    int mHitAlpha = kDefaultHitAlpha;
    std::shared_ptr<TSprite> mMask;
    std::array<std::unique_ptr<Action>, kCommandCount> mCommands;
    bool mClose = false;
    int mState = kUp;
    // Made when an effect is attached.
    std::unique_ptr<TLuaParticleSystem> mParticles;
    TVec3 mParticlePosition;
};

} // namespace YOLT::Core
