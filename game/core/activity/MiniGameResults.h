#pragma once

// A minigame's results window as the minigame base sees it: the window named
// "WndEndOfGameStats" that the minigame's results script opens is one of these
// (WndEndOfGameStats, whose windows sit above the activities, serves it).

#include <cstdint>

namespace YOLT::Core {

class BaseMiniGame;

class MiniGameResults
{
public:
    // Fills the window's texts and pictures from the finished minigame, its result rank
    // and the value its StoreResult gave; false when it fills nothing.
    virtual bool FillStats(BaseMiniGame& minigame, int32_t& rank, float& value) = 0;

protected:
    ~MiniGameResults() = default;
};

} // namespace YOLT::Core
