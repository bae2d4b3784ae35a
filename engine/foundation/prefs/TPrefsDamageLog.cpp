/*
 * Writes the log lines about one damaged file, each prefixed with its name. Line writes only the
 * first kFullLines calls but counts every one, and Close reports the unwritten rest once.
 */
#include "engine/foundation/prefs/TPrefsDamageLog.h"

#include "engine/foundation/core/DebugLog.h"

void TPrefsDamageLog::Line(const char* format, ...)
{
    // Every call counts, written or not: with 20 calls, calls 1 to 12 are written and Close
    // reports 8 more.
    if (mCount++ >= kFullLines)
        return;
    va_list args;
    va_start(args, format);
    Write(format, args);
    va_end(args);
}

void TPrefsDamageLog::Always(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(format, args);
    va_end(args);
}

void TPrefsDamageLog::Close()
{
    if (mClosed)
        return;
    mClosed = true;
    if (mCount > kFullLines)
        TraceLog("prefs: %s: %zu more lines about its damage are not written", mFileName.CStr(),
                 mCount - kFullLines);
}

void TPrefsDamageLog::Write(const char* format, va_list args)
{
    const TString message = TString::Format(format, args);
    TraceLog("prefs: %s: %s", mFileName.CStr(), message.CStr());
}
