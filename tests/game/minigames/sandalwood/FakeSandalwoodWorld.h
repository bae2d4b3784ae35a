#pragma once

// A Sandalwood world for the piece tests on the fake activity (FakeEntityHost: blank
// pictures of 40 x 40 unless the test gives a size, sounds only named, the time a number
// the test sets, the main layer a root entity): every report (removals, mistakes,
// completed commands, bursts) is recorded in order.

#include "game/core/entity/Entity.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"
#include "game/minigames/sandalwood/TreeProduct.h"
#include "tests/support/FakeEntityHost.h"

#include <string>
#include <vector>

namespace SandalwoodTesting {

using namespace YOLT::SandalwoodMinigame;

class FakeSandalwoodWorld : public CoreTesting::FakeEntityHost, public SandalwoodWorld
{
public:
    ~FakeSandalwoodWorld() override { ClearMainLayer(); }

    YOLT::Core::EntityHost& GetActivity() override { return *this; }
    int32_t GetDisplayHeight() const override { return displayHeight; }
    TVec3 GetAcceleration() const override { return acceleration; }

    void RemoveProduct(TreeProduct* product) override { removed.push_back(product); }
    void RegisterBasket(Basket* registered) override { basket = registered; }
    void CountMistake() override
    {
        ++mistakes;
        log.push_back("mistake");
    }
    void CompleteCommand() override
    {
        ++completed;
        log.push_back("completed");
    }
    void OnNewCommand() override { log.push_back("new command"); }
    void StartBurst(const TVec3& position) override
    {
        log.push_back("burst");
        bursts.push_back(position);
    }
    bool IsBurstDone() override { return burstDone; }

    YOLT::Core::Entity& GetRoot() { return mainLayer; }

    int32_t displayHeight = 600;
    TVec3 acceleration;
    std::vector<TVec3> bursts;
    Basket* basket = nullptr;
    int mistakes = 0;
    int completed = 0;
    bool burstDone = true;
};

} // namespace SandalwoodTesting
