#pragma once

// A worker standing with nothing to do (or at a station that released her). Entering
// shows "Static" and schedules the next idle animation, which each update plays when due.
//   Called: at her own station, it gets WorkerArrived at once; else the caller is
//           queued and she walks (answer false).
//   StartWorking: works (false). WaitForStation: waits (false).
//   Released: with more than one destination queued her station gets WorkerGone (true).

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Worker;

class WorkerIdle final : public Core::State<Worker>
{
public:
    static WorkerIdle& Instance();

    void Enter(Worker& worker) override;
    void Execute(Worker& worker) override;
    bool OnMessage(Worker& worker, const Core::Telegram& telegram) override;

private:
    WorkerIdle() = default;
};

} // namespace YOLT::Velmora
