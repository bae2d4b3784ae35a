#pragma once

// A worker working at her station: the working animation runs from Enter to Exit.
//   Called: the caller is queued (false).
//   WorkDone: walks on when a destination is queued, else goes idle (true).

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Worker;

class WorkerWorking final : public Core::State<Worker>
{
public:
    static WorkerWorking& Instance();

    void Enter(Worker& worker) override;
    void Execute(Worker& /*worker*/) override {}
    void Exit(Worker& worker) override;
    bool OnMessage(Worker& worker, const Core::Telegram& telegram) override;

private:
    WorkerWorking() = default;
};

} // namespace YOLT::Velmora
