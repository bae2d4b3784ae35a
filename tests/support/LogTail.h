#pragma once

// The part of a growing log that a test has not looked at yet: each Take gives the text
// added since the one before (the whole log the first time), so that a case finds the
// lines its own step wrote.

#include <algorithm>
#include <string>

class TLogTail
{
public:
    std::string Take(const std::string& log)
    {
        std::string added = log.substr(std::min(mSeen, log.size()));
        mSeen = log.size();
        return added;
    }

private:
    size_t mSeen = 0;
};
