#pragma once

#include "engine/platform/TPlatformLog.h"

#include <string>
#include <vector>

// Collects the platform log's lines for as long as it lives (the log's sink is a plain
// function, so the lines are kept in one place for the process), then gives the log back
// to stderr. One at a time.
class TPlatformLogLines
{
public:
    TPlatformLogLines()
    {
        Store().clear();
        TPlatformLog::SetSink([](const char* line) { Store().emplace_back(line); });
    }
    ~TPlatformLogLines() { TPlatformLog::SetSink(nullptr); }
    TPlatformLogLines(const TPlatformLogLines&) = delete;
    TPlatformLogLines& operator=(const TPlatformLogLines&) = delete;

    const std::vector<std::string>& Lines() const { return Store(); }
    void Clear() { Store().clear(); }

private:
    static std::vector<std::string>& Store()
    {
        static std::vector<std::string> lines;
        return lines;
    }
};
