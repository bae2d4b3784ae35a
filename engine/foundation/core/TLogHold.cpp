#include "engine/foundation/core/TLogHold.h"

#include "engine/foundation/core/DebugLog.h"

namespace {

// The hold that takes the calling thread's lines, when there is one.
thread_local TLogHold* sCurrent = nullptr;

} // namespace

TLogHold::TLogHold() : mOuter(sCurrent)
{
    sCurrent = this;
}

TLogHold::~TLogHold()
{
    if (mHolding)
        sCurrent = mOuter;
}

void TLogHold::Release()
{
    if (!mHolding)
        return;
    mHolding = false;
    sCurrent = mOuter;
    for (const TString& line : mLines)
        TraceLog("%s", line.CStr());
    mLines.clear();
}

bool TLogHold::Take(const TString& message)
{
    if (sCurrent == nullptr)
        return false;
    sCurrent->mLines.push_back(message);
    return true;
}
