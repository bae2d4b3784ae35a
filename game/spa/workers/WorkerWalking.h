#pragma once

// A worker on her way to the first queued destination. Entering remembers its id, leaves
// her station (WorkerGone), plans the path, faces its first point and restarts her
// movement clock. Each update steps along the path; with neither points nor
// destinations left she goes idle.
//   Called: queued (true). DestinationReached: faces on; a station other than her own
//   becomes hers and gets WorkerArrived; she walks on until it answers (true).
//   StartWorking: works (true). WaitForStation: waits (true).
//   Released: with more than one destination queued she faces on and her station gets
//   WorkerGone, else she goes idle (true). NextPathPoint: faces it (false).
//   PathStarted: faces the first point (true).

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Worker;

class WorkerWalking final : public Core::State<Worker>
{
public:
    static WorkerWalking& Instance();

    void Enter(Worker& worker) override;
    void Execute(Worker& worker) override;
    bool OnMessage(Worker& worker, const Core::Telegram& telegram) override;

private:
    WorkerWalking() = default;
};

} // namespace YOLT::Velmora
