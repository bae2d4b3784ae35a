#include "game/minigames/mixer/WheelBoard.h"

#include "engine/foundation/core/DebugLog.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/script/ContentReader.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelContainer.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

WheelBoard::WheelBoard(MixerWorld& world) : mWorld(world) {}

WheelBoard::~WheelBoard() = default;

WheelBoard::WheelSpec WheelBoard::ReadSpec(const Core::ContentReader& table)
{
    WheelSpec spec;
    spec.x = table.Float("x", 0, Core::kPlaceRange);
    spec.y = table.Float("y", 0, Core::kPlaceRange);
    spec.speed = table.Float("speed", 0, kSpeedRange);
    spec.speedIncrement = table.Float("speedIncrement", 0, kSpeedRange);
    spec.acceleration = table.Float("acceleration", 0, kAccelerationRange);
    spec.maxSpeed = table.Float("maxSpeed", 0, kSpeedRange);
    spec.shape.texture = table.String("texture");
    spec.shape.slotTexture = table.String("slotTexture");
    spec.shape.radius = table.Float("radius", 0, kSizeRange);
    spec.shape.scale = table.Float("scale", 0, kSizeRange);
    spec.shape.slotOffset = table.Float("slotOffset", 0, {-kSizeRange.high, kSizeRange.high});
    spec.shape.slotCount = table.Integer("slotCount", 0, kSlotCountRange);
    return spec;
}

MixingWheel* WheelBoard::CreateWheel(const Core::ContentReader& table)
{
    if (mWheels.size() >= kMostWheels) {
        if (!mWheelsRefused)
            TraceLog(kTooManyWheelsLog, table.GetWhere().CStr(), static_cast<int>(kMostWheels));
        mWheelsRefused = true;
        return nullptr;
    }
    return CreateWheel(ReadSpec(table));
}

MixingWheel* WheelBoard::CreateWheel(const WheelSpec& spec)
{
    auto container = std::make_unique<WheelContainer>();
    container->SetPosition(TVec3(spec.x, spec.y, 1.0f));
    container->SetSpeed(spec.speed);
    container->SetMaxSpeed(spec.maxSpeed);
    container->SetSpeedIncrement(spec.speedIncrement);
    container->SetAcceleration(spec.acceleration);
    MixingWheel* wheel =
        container->AddWheel(std::make_unique<MixingWheel>(mWorld, *container, spec.shape));
    mWheels.push_back(wheel);
    for (const Slot* slot : wheel->GetSlots())
        AddNeeded(slot->GetColour());
    mContainers.push_back(container.get());
    mUnplaced.push_back(std::move(container));
    return wheel;
}

bool WheelBoard::HasSlots() const
{
    return std::any_of(mWheels.begin(), mWheels.end(),
                       [](const MixingWheel* wheel) { return !wheel->GetSlots().empty(); });
}

void WheelBoard::RemoveNeeded(const TString& colour)
{
    const auto found = std::find(mNeededColours.begin(), mNeededColours.end(), colour);
    if (found != mNeededColours.end())
        mNeededColours.erase(found);
}

bool WheelBoard::IsNeeded(const TString& colour) const
{
    return std::find(mNeededColours.begin(), mNeededColours.end(), colour) != mNeededColours.end();
}

void WheelBoard::AddContainersToActivity()
{
    for (std::unique_ptr<WheelContainer>& container : mUnplaced)
        mWorld.GetActivity().AddEntity(std::move(container));
    mUnplaced.clear();
}

void WheelBoard::RefillAll()
{
    mNeededColours.clear();
    for (MixingWheel* wheel : mWheels)
        wheel->RefillAll();
    for (WheelContainer* container : mContainers)
        container->ResetSpeed();
}

} // namespace YOLT::MixerMinigame
