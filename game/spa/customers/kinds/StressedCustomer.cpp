#include "game/spa/customers/kinds/StressedCustomer.h"

#include "engine/sound/TSound.h"
#include "engine/sound/TSoundInstance.h"
#include "game/spa/level/BaseLevel.h"

namespace YOLT::Velmora {

StressedCustomer::StressedCustomer(CustomerKind kind, const Stress& stress)
    : ProfiledCustomer(kind), mStress(stress)
{
}

StressedCustomer::~StressedCustomer()
{
    StopStressSound();
}

void StressedCustomer::LoseHearts(int32_t count)
{
    Customer::LoseHearts(count);
    if (!mStressed)
        StartStress();
}

void StressedCustomer::StartStress()
{
    mStressed = true;
    GetFigure().PlayHead(kStressHead);
    BaseLevel* level = BaseLevel::GetCurrent();
    if (level == nullptr)
        return;
    if (std::shared_ptr<TSound> sound = level->GetSound(mStress.sound))
        mStressSound = sound->Play(true);
    for (Customer* other : level->GetCustomers()) {
        if (other != this)
            CheckNeighbourEnters(*other);
    }
    RaiseReminderEvent(mStress.startEvent);
}

void StressedCustomer::ResetPatience()
{
    Customer::ResetPatience();
    if (!mStressed)
        return;
    mStressed = false;
    RaiseReminderEvent(mStress.endEvent);
    UpdateMoodAnimation(true);
    StopStressSound();
    ReleaseNeighbours();
}

void StressedCustomer::OnFoodServed()
{
    AddHearts(1);
    StopStressSound();
}

void StressedCustomer::UpdateNeighbour(Customer& other)
{
    if (&other != this && mStressed)
        CheckNeighbourLeaves(other);
}

void StressedCustomer::StopStressSound()
{
    if (mStressSound != nullptr)
        mStressSound->Stop();
    mStressSound.reset();
}

} // namespace YOLT::Velmora
