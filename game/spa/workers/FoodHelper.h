#pragma once

// The food helper: she always works at the food table. Going idle sends her there (and
// then home): at her next update she starts walking. Every station queued for her is
// followed by her rest place. Her working animation is always "Working", at the food
// table too. Body: "common/characters/teahelper/teahelper".

#include "game/core/script/Identified.h"
#include "game/spa/workers/Worker.h"

namespace YOLT::Velmora {

class FoodHelper : public Core::Identified<Worker, "FoodHelper">
{
public:
    static constexpr const char* kAnimation = "common/characters/teahelper/teahelper";

    explicit FoodHelper(SpaFloor* floor);

    // The worker's update; then, when not started yet, she starts walking.
    void Update() override;
    void SetWorkingAnimation(bool on) override;
    // Stops, queues the level's food table (its first; nothing to queue without one: a
    // log line), goes idle, and walks from her next update on.
    void GoIdle() override;
    // target, then her rest place.
    void AddDestination(Core::Entity* target, const TVec3& position) override;

    bool IsStarted() const { return mStarted; }

private:
    bool mStarted = false;
};

} // namespace YOLT::Velmora
