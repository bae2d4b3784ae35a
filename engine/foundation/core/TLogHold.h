#pragma once

// Holds back the debug log's lines (TraceLog) of the thread that makes it, for as long as
// it lives: a step that may say again what was said before (a file refused a second
// time) keeps its lines until it knows, then writes them (Release) or lets them go with
// the hold. The lines of other threads go to the log as ever. A hold made while another
// holds on the same thread takes the lines until it ends or is released.

#include "engine/foundation/core/TString.h"

#include <vector>

class TLogHold
{
public:
    TLogHold();
    // Drops the lines still held.
    ~TLogHold();
    TLogHold(const TLogHold&) = delete;
    TLogHold& operator=(const TLogHold&) = delete;

    // Ends the hold: the lines held so far go to the log (or to the hold it was made
    // under), in order, and so do those after.
    void Release();

    // For TraceLog: true when a hold of the calling thread took message.
    static bool Take(const TString& message);

private:
    std::vector<TString> mLines;
    TLogHold* mOuter = nullptr;
    bool mHolding = true;
};
