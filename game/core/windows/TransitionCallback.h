#pragma once

// A transition's callback that runs a function (the game object's ending of its
// activities before the next window opens, for one). Its answer is true.

#include "engine/foundation/core/TTask.h"

#include <functional>
#include <utility>

namespace YOLT::Core {

class TransitionCallback final : public TTask
{
public:
    explicit TransitionCallback(std::function<void()> run) : mRun(std::move(run)) {}

    bool DoTask() override
    {
        if (mRun)
            mRun();
        return true;
    }

private:
    std::function<void()> mRun;
};

} // namespace YOLT::Core
