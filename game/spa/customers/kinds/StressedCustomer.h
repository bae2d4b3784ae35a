#pragma once

// The kinds whose stress disturbs their neighbours (CustomerMother snores,
// CustomerPregnantWoman cries). Losing a heart stresses her: the head plays "Stress",
// her sound loops, and every other customer of the level within her disturbance radius
// who stands at a station other than the register becomes her neighbour (one more
// disturber each); the reminders hear of it. Her stress ends when her patience starts
// again (a heart regained, food, a new service): the sound stops, her neighbours are
// freed and her mood shows again. A customer who moves away while she is stressed stops
// being disturbed once she stands at least the radius away. Keeps Customer's name and
// class test. Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"
#include "game/spa/rules/ReminderEvent.h"

#include <cstdint>
#include <memory>

class TSoundInstance;

namespace YOLT::Velmora {

class StressedCustomer : public ProfiledCustomer
{
public:
    static constexpr const char* kStressHead = "Stress";

    // Her sound and the reminder events of her stress starting and ending.
    struct Stress
    {
        const char* sound;
        ReminderEvent startEvent;
        ReminderEvent endEvent;
    };

    ~StressedCustomer() override;

    void LoseHearts(int32_t count) override;
    void ResetPatience() override;
    void OnFoodServed() override;
    void UpdateNeighbour(Customer& other) override;

    bool IsStressed() const { return mStressed; }
    const std::shared_ptr<TSoundInstance>& GetStressSound() const { return mStressSound; }

protected:
    StressedCustomer(SpaFloor* floor, CustomerKind kind, const Stress& stress);

private:
    void StartStress();
    void StopStressSound();

    Stress mStress;
    bool mStressed = false;
    std::shared_ptr<TSoundInstance> mStressSound;
};

} // namespace YOLT::Velmora
