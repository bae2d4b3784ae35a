#pragma once

// How many treatment services each customer of the day asks for, dealt like cards: the
// sublevel's "customerStationsRequests" list is the deck, every value is dealt once per
// round in random order, and a new round starts when all were dealt. An empty list
// deals 1. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

class TLuaTable;
class TMersenneTwister;

namespace YOLT::Velmora {

class StationRequestBag
{
public:
    // The numbers of list, in order (truncated, their low 16 bits kept; other values are
    // skipped), replace the deck; a new round starts.
    void Load(TLuaTable& list);
    void Load(const std::vector<uint16_t>& values);
    // The next value: the only one left in the round, or one drawn uniformly from those
    // left (NextIntInRange); 1 for an empty deck.
    uint16_t Draw(TMersenneTwister& random);

    const std::vector<uint16_t>& GetValues() const { return mValues; }
    size_t GetLeftInRound() const { return mPositions.size(); }

private:
    void Refill();

    std::vector<uint16_t> mValues;
    std::vector<uint32_t> mPositions;
};

} // namespace YOLT::Velmora
