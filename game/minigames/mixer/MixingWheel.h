#pragma once

// One wheel: its picture at the container's centre (scaled by radius / scale) and a ring
// of slots, each asking for a wheel colour. The slots are made with the wheel and handed
// to its container (TakeSlots), which carries them round; the wheel keeps pointers to
// them. A slot count below 1 makes a wheel without slots, which is never complete.
//
// Reroll (after a wrong colour or a completed wheel) and RefillAll (a game reset, after
// the board emptied its needed colours) draw a new colour for every slot, empty it and
// keep the board's list of needed colours right. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/entity/Entity.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace YOLT::MixerMinigame {

class MixerWorld;
class Slot;
class WheelContainer;

class MixingWheel : public Core::Entity
{
public:
    // The angle between slots is this over the slot count.
    static constexpr float kFullTurn = 6.28318f;

    struct Shape
    {
        TString texture;
        TString slotTexture;
        float radius = 0.0f;
        float scale = 0.0f;
        float slotOffset = 0.0f;
        int32_t slotCount = 0;
    };

    MixingWheel(MixerWorld& world, WheelContainer& container, const Shape& shape);
    ~MixingWheel() override;

    bool IsComplete() const;
    void Reroll();
    void RefillAll();

    const std::vector<Slot*>& GetSlots() const { return mSlots; }
    WheelContainer& GetContainer() const { return mContainer; }
    // The slots not yet given to the container (all of them once, then none).
    std::vector<std::unique_ptr<Slot>> TakeSlots();

private:
    // A new colour on slot, emptied, and listed as needed.
    void Refill(Slot& slot);

    MixerWorld& mWorld;
    WheelContainer& mContainer;
    std::vector<Slot*> mSlots;
    std::vector<std::unique_ptr<Slot>> mUnplaced;
};

} // namespace YOLT::MixerMinigame
