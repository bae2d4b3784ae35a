/*
 * Builds the Mixer's wheels, each inside its own WheelContainer, from a script table or a ready
 * WheelSpec, and keeps the board's view of them: a pointer to each wheel and container, one reach
 * fault per wheel, and a list of colours still needed. Until AddContainersToActivity runs, the
 * board owns each container through mUnplaced; that call moves ownership to the activity, and the
 * raw pointers still point at the same objects because only the unique_ptr moves. RefillAll
 * empties the needed list, refills every wheel and sends every container back to its base speed.
 */
#include "game/minigames/mixer/WheelBoard.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/script/ContentReader.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelContainer.h"

#include <algorithm>
#include <cmath>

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
    // The offset may be negative as well as positive, so the slot ring can sit inside or outside
    // the radius; the reach check uses the absolute gap between the two.
    spec.shape.slotOffset = table.Float("slotOffset", 0, {-kSizeRange.high, kSizeRange.high});
    spec.shape.slotCount = table.Integer("slotCount", 0, kSlotCountRange);
    return spec;
}

MixingWheel* WheelBoard::CreateWheel(const Core::ContentReader& table)
{
    // The cap is checked before the table is read, so a refused table's values are neither checked
    // nor logged. mWheelsRefused limits the log to the first refusal: a ninth and a tenth wheel
    // give one line between them.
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
    // The container takes ownership of the wheel; the board keeps only the returned pointer.
    MixingWheel* wheel =
        container->AddWheel(std::make_unique<MixingWheel>(mWorld, *container, spec.shape));
    mWheels.push_back(wheel);
    Core::EntityHost& activity = mWorld.GetActivity();
    // The fault is pushed in the same order as mWheels, so entry i of mReachFaults describes wheel
    // i. A texture lookup that yields an empty pointer produces a fault; the wheel is still
    // created.
    mReachFaults.push_back(FindReachFault(spec, activity.GetTexture(spec.shape.texture).get(),
                                          activity.GetTexture(spec.shape.slotTexture).get()));
    // One entry per slot, so two slots asking for the same colour add it twice, and RemoveNeeded
    // clears one of them at a time.
    for (const Slot* slot : wheel->GetSlots())
        AddNeeded(slot->GetColour());
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    mContainers.push_back(container.get());
    mUnplaced.push_back(std::move(container));
    return wheel;
}

bool WheelBoard::HasSlots() const
{
    return std::any_of(mWheels.begin(), mWheels.end(),
                       [](const MixingWheel* wheel) { return !wheel->GetSlots().empty(); });
}

TString WheelBoard::FindReachFault(const WheelSpec& spec, const TTexture* picture,
                                   const TTexture* slotPicture)
{
    const MixingWheel::Shape& shape = spec.shape;
    // The checks run in order and only the first failing one is reported.
    if (shape.slotCount <= 0)
        return "it has no slots";
    if (!(shape.radius > 0.0f) || !(shape.scale > 0.0f))
        return TString::Printf("it has no size (radius %g, scale %g)",
                               static_cast<double>(shape.radius), static_cast<double>(shape.scale));
    if (picture == nullptr)
        return TString::Printf("its picture \"%s\" is missing", shape.texture.CStr());
    if (slotPicture == nullptr)
        return TString::Printf("its slots' picture \"%s\" is missing", shape.slotTexture.CStr());
    // The ring the slots turn on, with a slot's picture around each.
    const float reachX = std::fabs(shape.radius - shape.slotOffset) +
                         0.5f * static_cast<float>(slotPicture->GetWidth());
    const float reachY = std::fabs(shape.radius - shape.slotOffset) +
                         0.5f * static_cast<float>(slotPicture->GetHeight());
    const bool inside = spec.x - reachX >= 0.0f && spec.y - reachY >= 0.0f &&
                        spec.x + reachX <= static_cast<float>(kScreenWidth) &&
                        spec.y + reachY <= static_cast<float>(kScreenHeight);
    if (!inside)
        return TString::Printf("its slots at (%g, %g) reach outside the screen",
                               static_cast<double>(spec.x), static_cast<double>(spec.y));
    return TString();
}

bool WheelBoard::HasReachableWheel() const
{
    return std::any_of(mReachFaults.begin(), mReachFaults.end(),
                       [](const TString& fault) { return fault.Length() == 0; });
}

TString WheelBoard::GetFirstReachFault() const
{
    // A fault is returned only when every wheel has one, and it is the first wheel's. With two
    // wheels both outside the screen, wheel 1's message is returned.
    return mReachFaults.empty() || HasReachableWheel() ? TString() : mReachFaults.front();
}

void WheelBoard::RemoveNeeded(const TString& colour)
{
    // Only the first equal entry is erased, so a colour listed twice stays needed once.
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
    // Each moved element is left as an empty unique_ptr; clearing the list drops them, so a second
    // call adds nothing.
    for (std::unique_ptr<WheelContainer>& container : mUnplaced)
        mWorld.GetActivity().AddEntity(std::move(container));
    mUnplaced.clear();
}

void WheelBoard::RefillAll()
{
    // The list is cleared before the wheels refill.
    mNeededColours.clear();
    for (MixingWheel* wheel : mWheels)
        wheel->RefillAll();
    for (WheelContainer* container : mContainers)
        container->ResetSpeed();
}

} // namespace YOLT::MixerMinigame
