#pragma once

// A Mixer world for the piece tests on the fake activity (FakeEntityHost: pictures of
// 64 x 64 unless the test gives a size, sounds only named, the main layer a root entity):
// every hook (sounds played, effects, bottles, events) is recorded in order in its log.

#include "game/core/entity/Entity.h"
#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/MixingTool.h"
#include "game/minigames/mixer/WheelBoard.h"
#include "tests/support/FakeEntityHost.h"

#include <memory>
#include <string>
#include <vector>

namespace MixerTesting {

using namespace YOLT::MixerMinigame;

class FakeMixerWorld : public CoreTesting::FakeEntityHost, public MixerWorld
{
public:
    FakeMixerWorld() : mColors(random), mBoard(*this)
    {
        defaultWidth = 64;
        defaultHeight = 64;
    }
    ~FakeMixerWorld() override { ClearMainLayer(); }

    YOLT::Core::EntityHost& GetActivity() override { return *this; }
    MixerColorTable& GetColorTable() override { return mColors; }
    WheelBoard& GetWheelBoard() override { return mBoard; }
    MixingTool* GetMixingTool() override { return tool.get(); }
    IngredientDispenser* GetDispenser() override { return dispenser; }
    int32_t GetTier() const override { return tier; }

    void PlayEffect(const TString& effectFile, const TVec3& position, const TColor& initial,
                    const TColor&) override
    {
        log.push_back(std::string("effect ") + FileName(effectFile));
        effectPositions.push_back(position);
        effectColours.push_back(initial);
    }

    void OnBottleFilled() override
    {
        ++bottles;
        log.push_back("bottle");
    }
    void SendReminderEvent(MixerReminder event) override
    {
        events.push_back("r" + std::to_string(static_cast<int>(event)));
    }
    void SendTutorialEvent(MixerTutorial event, YOLT::Core::Entity*) override
    {
        events.push_back("t" + std::to_string(static_cast<int>(event)));
    }
    void StartTutorialEndClock() override { log.push_back("tutorial end clock"); }

    YOLT::Core::Entity& GetRoot() { return mainLayer; }

    int32_t tier = 1;
    int bottles = 0;
    std::vector<std::string> events;
    std::vector<TVec3> effectPositions;
    std::vector<TColor> effectColours;
    std::unique_ptr<MixingTool> tool;
    IngredientDispenser* dispenser = nullptr;

private:
    MixerColorTable mColors;
    WheelBoard mBoard;
};

} // namespace MixerTesting
