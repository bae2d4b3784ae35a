#pragma once

// The villain's two states (shared, data-free):
//   VillainWalking  Enter: plans the path to his first destination, faces its first
//                   point, restarts the movement clock. Execute: one walking step.
//                   DestinationReached: the first time he starts spying (VillainSpying,
//                   spied set), the second time the level removes him; then, as for
//                   NextWaypoint, he faces the first remaining point. Answers false.
//   VillainSpying   Enter: plays "Spy1" or "Spy2" (trunc(random x 2) + 1). Execute:
//                   once the animation has ended, destination 0 at navigation node 0 and
//                   back to walking; a floor without node 0 has him removed at once.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Villain;

class VillainWalking final : public Core::State<Villain>
{
public:
    static VillainWalking& Instance();

    void Execute(Villain& villain) override;
    void Enter(Villain& villain) override;
    void Exit(Villain& /*villain*/) override {}
    bool OnMessage(Villain& villain, const Core::Telegram& telegram) override;
};

class VillainSpying final : public Core::State<Villain>
{
public:
    static VillainSpying& Instance();

    void Execute(Villain& villain) override;
    void Enter(Villain& villain) override;
    void Exit(Villain& /*villain*/) override {}
};

} // namespace YOLT::Velmora
