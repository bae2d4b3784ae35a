/*
 * Adds a stress phase to the profiled customer: the first heart loss while calm starts it, and
 * ResetPatience ends it, with mStressed telling the two apart. While stressed she loops her kind's
 * sound and disturbs the roster's other customers through CheckNeighbourEnters, and a customer who
 * moves is checked again with CheckNeighbourLeaves. The sound instance is held here and stopped on
 * food, when stress ends and on destruction.
 */
#include "game/spa/customers/kinds/StressedCustomer.h"

#include "engine/sound/TSound.h"
#include "engine/sound/TSoundInstance.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/customers/CustomerRoster.h"
#include "game/spa/floor/SpaFloor.h"

namespace YOLT::Velmora {

StressedCustomer::StressedCustomer(SpaFloor* floor, CustomerKind kind, const Stress& stress)
    : ProfiledCustomer(floor, kind), mStress(stress)
{
}

StressedCustomer::~StressedCustomer()
{
    // Stops a looping sound that would otherwise keep playing after she is gone.
    StopStressSound();
}

void StressedCustomer::LoseHearts(int32_t count)
{
    Customer::LoseHearts(count);
    // Only the first loss while calm starts stress; later losses do not replay the head or restart
    // the sound.
    if (!mStressed)
        StartStress();
}

void StressedCustomer::StartStress()
{
    mStressed = true;
    GetFigure().PlayHead(kStressHead);
    Core::EntityHost* host = GetHost();
    const CustomerRoster* roster = CustomerRoster::Of(host);
    // Without a floor or roster she is still marked stressed and shows the head, but no sound
    // plays, no neighbour is disturbed and no start event is raised; ResetPatience will still
    // raise the end event.
    if (SpaFloor::Of(host) == nullptr || roster == nullptr)
        return;
    // A missing sound skips only the loop, and Play(true) makes it repeat; neighbours and the
    // event still follow.
    if (std::shared_ptr<TSound> sound = host->GetSound(mStress.sound))
        mStressSound = sound->Play(true);
    for (Customer* other : roster->GetCustomers()) {
        if (other != this)
            CheckNeighbourEnters(*other);
    }
    RaiseReminderEvent(mStress.startEvent);
}

void StressedCustomer::ResetPatience()
{
    Customer::ResetPatience();
    // The base reset always runs, even when she is calm.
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
    // Silences the sound, but mStressed stays set until ResetPatience, so her neighbours stay
    // disturbed.
    AddHearts(1);
    StopStressSound();
}

void StressedCustomer::UpdateNeighbour(Customer& other)
{
    // Only a stressed customer checks a neighbour who moved, and she never checks herself.
    if (&other != this && mStressed)
        CheckNeighbourLeaves(other);
}

void StressedCustomer::StopStressSound()
{
    if (mStressSound != nullptr)
        mStressSound->Stop();
    // Resetting after Stop makes a second call, such as the destructor after ResetPatience, do
    // nothing.
    mStressSound.reset();
}

} // namespace YOLT::Velmora
