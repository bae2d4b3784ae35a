#pragma once

// The log lines a read of a damaged player file writes about its damaged spans and what
// they cost: the first kFullLines in full, then only a count, said in one line by Close,
// so a file of thousands of damaged spans cannot push everything else out of the log.
// Main thread only.

#include "engine/foundation/core/TString.h"

#include <cstdarg>
#include <cstddef>

class TPrefsDamageLog
{
public:
    static constexpr size_t kFullLines = 12;

    explicit TPrefsDamageLog(const TString& fileName) : mFileName(fileName) {}
    TPrefsDamageLog(const TPrefsDamageLog&) = delete;
    TPrefsDamageLog& operator=(const TPrefsDamageLog&) = delete;

    // "prefs: <file>: " and the message, while fewer than kFullLines were written;
    // otherwise only counted.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // "prefs: <file>: " and the message, always and uncounted: what the reading as a whole
    // came to (it ended early, nothing was loaded, ...).
    void Always(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Counts a line without writing it (when IsFull: its words need not be made).
    void Count() { ++mCount; }
    bool IsFull() const { return mCount >= kFullLines; }
    // Names the count of the lines left out, when there were any; once.
    void Close();
    // The lines asked for so far, written or not.
    size_t GetCount() const { return mCount; }

private:
    void Write(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    TString mFileName;
    size_t mCount = 0;
    bool mClosed = false;
};
