#pragma once

// A worker at a station that is not ready for her yet. Answers true to:
//   Called: the caller is queued. StartWorking: works.
//   Released: with more than one destination queued her station gets WorkerGone.
//   NotNeeded: walks on when a destination is queued, else goes idle.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Worker;

class WorkerWaitingToWork final : public Core::State<Worker>
{
public:
    static WorkerWaitingToWork& Instance();

    void Execute(Worker& /*worker*/) override {}
    bool OnMessage(Worker& worker, const Core::Telegram& telegram) override;

private:
    WorkerWaitingToWork() = default;
};

} // namespace YOLT::Velmora
