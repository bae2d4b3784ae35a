#pragma once

// The Mixer's task in the engine's restore list: after the display got lost surfaces
// back, the dispenser's glowing paint is made again. The Mixer's registration takes the
// task out of the list before the Mixer goes.

#include "engine/foundation/core/TTask.h"

namespace YOLT::MixerMinigame {

class Mixer;

class MixerRefreshTask final : public TTask
{
public:
    explicit MixerRefreshTask(Mixer* mixer) : mMixer(mixer) {}

    // True while it has a Mixer.
    bool Ready(TTaskPass pass) override;
    // Makes the paint again (true: the task stays listed); false without a Mixer.
    bool DoTask() override;

private:
    Mixer* mMixer; // outlives the task (see the top)
};

} // namespace YOLT::MixerMinigame
