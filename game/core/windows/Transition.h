#pragma once

// The picture effect of a screen transition (WndTransition): it takes the photograph of
// the old screen in Begin, moves one animation step in Step and draws itself above the
// new screen until it is done. The transition window owns it.

#include <memory>

class TTexture;
struct DrawState;

namespace YOLT::Core {

class WndTransition;

class Transition
{
public:
    explicit Transition(WndTransition* owner) : mOwner(owner) {}
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Takes the photograph; false when the effect cannot run.
    virtual bool Begin(std::shared_ptr<TTexture> snapshot) = 0;
    virtual void Draw(const DrawState& state) = 0;
    // One animation step; false when the effect failed.
    virtual bool Step() = 0;
    virtual bool IsDone() = 0;

protected:
    WndTransition* GetOwner() const { return mOwner; }

private:
    WndTransition* mOwner; // not owned
};

} // namespace YOLT::Core
