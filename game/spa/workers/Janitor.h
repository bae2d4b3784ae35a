#pragma once

// The janitor: the player calls her to the stations that need setting up (the changing
// room in, the jacuzzi). Such a station that waits for her sends NeedsSetUp, on which an
// idle janitor shows her advice ("Advice") and stays where she is. Her queue always ends
// with one walk home: every station queued goes before a single destination at her rest
// place. Body: "common/characters/janitor/janitor"; she starts at the level's janitor
// entry point.

#include "game/core/script/Identified.h"
#include "game/spa/workers/Worker.h"

namespace YOLT::Velmora {

class Janitor : public Core::Identified<Worker, "Janitor">
{
public:
    static constexpr const char* kAnimation = "common/characters/janitor/janitor";

    explicit Janitor(SpaFloor* floor);

    // NeedsSetUp while idle plays "Advice"; then every telegram goes to her state.
    bool HandleMessage(const Core::Telegram& telegram) override;
    // Queues target before the walk home. With only the walk home queued, the queue is
    // made anew (target, home) and the path to target planned at once.
    void AddDestination(Core::Entity* target, const TVec3& position) override;
};

} // namespace YOLT::Velmora
