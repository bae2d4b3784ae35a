#include "engine/platform/TStopRequest.h"

#include <csignal>

namespace {

// Written by the signal handler: lock-free and async-signal-safe.
volatile std::sig_atomic_t sPending = 0;
volatile std::sig_atomic_t sCount = 0;
volatile std::sig_atomic_t sSignal = 0;
bool sInstalled = false;

extern "C" void OnStopSignal(int signal)
{
    if (sPending != 0) {
        // Asked before and not yet answered: end the way the signal ends a program.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    sSignal = signal;
    sCount = sCount + 1;
    sPending = 1;
}

} // namespace

void TStopRequest::Install()
{
    if (sInstalled)
        return;
    sInstalled = true;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A read or wait the signal interrupted goes on: the request is read where it counts.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TStopRequest::IsRequested()
{
    return sPending != 0;
}

int TStopRequest::GetCount()
{
    return sCount;
}

int TStopRequest::GetSignal()
{
    return sSignal;
}

void TStopRequest::Forget()
{
    sPending = 0;
    sSignal = 0;
}

const char* TStopRequest::Describe()
{
    switch (sSignal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "none";
    }
}
