#pragma once

// A task in the engine's restore list: after the display got lost surfaces back it calls
// its refresh function (a text sprite renders its text again, a window makes its
// generated textures again). The owner's RefreshTaskRegistration takes the task out of
// the list before the owner goes, so the function may use the owner. Without a function
// the task is never ready and its DoTask answers false, so the list deletes it.

#include "engine/foundation/core/TTask.h"

#include <functional>
#include <utility>

namespace YOLT::Core {

class RefreshTask final : public TTask
{
public:
    explicit RefreshTask(std::function<void()> refresh) : mRefresh(std::move(refresh)) {}

    // True while it has a function.
    bool Ready(TTaskPass pass) override;
    // Calls the function (true: the task stays listed); false without one.
    bool DoTask() override;

private:
    std::function<void()> mRefresh;
};

} // namespace YOLT::Core
