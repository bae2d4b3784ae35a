#include "game/minigames/mixer/WheelBoard.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelContainer.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

WheelBoard::WheelBoard(MixerWorld& world) : mWorld(world) {}

WheelBoard::~WheelBoard() = default;

WheelBoard::WheelSpec WheelBoard::ReadSpec(TLuaTable& table)
{
    const auto number = [&](const char* key) { return static_cast<float>(table.GetNumber(key)); };
    WheelSpec spec;
    spec.x = number("x");
    spec.y = number("y");
    spec.speed = number("speed");
    spec.speedIncrement = number("speedIncrement");
    spec.acceleration = number("acceleration");
    spec.maxSpeed = number("maxSpeed");
    spec.shape.texture = table.GetString("texture");
    spec.shape.slotTexture = table.GetString("slotTexture");
    spec.shape.radius = number("radius");
    spec.shape.scale = number("scale");
    spec.shape.slotOffset = number("slotOffset");
    spec.shape.slotCount =
        std::max(0, LuaBinding::ToInteger<int32_t>(table.GetNumber("slotCount")));
    return spec;
}

MixingWheel* WheelBoard::CreateWheel(TLuaTable& table)
{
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
        mWorld.AddEntity(std::move(container));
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
