/*
 * Builds one wheel's picture and its ring of slots, and keeps the slot colours in step with the
 * board's list of needed colours. mUnplaced owns the new slots until TakeSlots hands them over.
 * mSlots keeps pointers to them for IsComplete, Reroll and RefillAll.
 */
#include "game/minigames/mixer/MixingWheel.h"

#include "engine/foundation/math/TMat3.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelBoard.h"

namespace YOLT::MixerMinigame {

MixingWheel::MixingWheel(MixerWorld& world, WheelContainer& container, const Shape& shape)
    : Entity(TSprite::Create(0, world.GetActivity().GetTexture(shape.texture))), mWorld(world),
      mContainer(container)
{
    // A scale of 0 leaves the picture unscaled rather than dividing by zero.
    if (shape.scale != 0.0f) {
        TMat3 matrix = GetSprite()->GetMatrix();
        matrix.ScaleUniform(shape.radius / shape.scale);
        GetSprite()->SetMatrix(matrix);
    }
    if (shape.slotCount <= 0)
        return;
    // With 6 slots the step is about 1.047, so the slots sit at 0, 1.047, 2.094 and so on.
    const float step = kFullTurn / static_cast<float>(shape.slotCount);
    for (int32_t i = 0; i < shape.slotCount; ++i) {
        auto slot =
            std::make_unique<Slot>(world, shape.slotTexture, container,
                                   static_cast<float>(i) * step, shape.radius - shape.slotOffset);
        // Colours drawn here are not added to the board's needed list; Refill does that.
        slot->SetColour(world.GetColorTable().RandomWheelColour());
        mSlots.push_back(slot.get());
        mUnplaced.push_back(std::move(slot));
    }
}

MixingWheel::~MixingWheel() = default;

std::vector<std::unique_ptr<Slot>> MixingWheel::TakeSlots()
{
    return std::move(mUnplaced);
}

bool MixingWheel::IsComplete() const
{
    if (mSlots.empty())
        return false;
    for (const Slot* slot : mSlots)
        if (!slot->IsCorrect())
            return false;
    return true;
}

void MixingWheel::Reroll()
{
    WheelBoard& board = mWorld.GetWheelBoard();
    for (Slot* slot : mSlots) {
        // Only a slot that is not yet correct has its colour taken off the needed list before
        // Refill lists the new one.
        if (!slot->IsCorrect())
            board.RemoveNeeded(slot->GetColour());
        Refill(*slot);
    }
}

void MixingWheel::RefillAll()
{
    for (Slot* slot : mSlots)
        Refill(*slot);
}

void MixingWheel::Refill(Slot& slot)
{
    slot.SetColour(mWorld.GetColorTable().RandomWheelColour());
    slot.SetEmpty();
    mWorld.GetWheelBoard().AddNeeded(slot.GetColour());
}

} // namespace YOLT::MixerMinigame
