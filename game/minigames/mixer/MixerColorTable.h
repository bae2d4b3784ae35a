#pragma once

// The Mixer's colour rules. Colours are handled by name; their RGBA values are looked up
// only for drawing.
//
//   primaries    red, yellow, blue (+ white after EnableWhite): the dispenser hands them
//                out and the jars hold them
//   secondaries  orange, purple, green, black (+ pink, lightYellow, lightBlue): the wheel
//                slots ask for them (never for black)
//   mixing       an ordered pair (spoon colour, jar colour) gives a result: two different
//                primaries their secondary, a primary in its own jar black, a mixed colour
//                in any jar black, white in a jar its light tint; black in a jar, and
//                anything in a white jar (there is none), give nothing
//   leadsTo      per primary, the secondaries it mixes into
//   bottles      the bottle content colours cycle by tier: tier 1 always chocolate, tier 2
//                chocolate and aloe in turn, tier 3 chocolate, aloe, butter
//
// Draws take an index r x count (truncated) with r the generator's 53-bit real. Calling
// EnableWhite twice appends its names twice, so the draws favour them. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class TMersenneTwister;

namespace YOLT::MixerMinigame {

class MixerColorTable
{
public:
    static constexpr const char* kBlack = "black";
    static constexpr int32_t kBottleColourCount = 3;

    // random (the game's generator) must outlive the table.
    explicit MixerColorTable(TMersenneTwister& random);

    // False when name is not one.
    bool GetPrimaryRgba(const TString& name, TColor& colour) const;
    bool GetSecondaryRgba(const TString& name, TColor& colour) const;
    // The secondary's RGBA, else the primary's; false for neither.
    bool GetRgba(const TString& name, TColor& colour) const;
    bool IsPrimary(const TString& name) const { return mPrimaryRgba.count(name) != 0; }
    // False, result unchanged, when the ordered pair has no entry.
    bool Mix(const TString& spoonColour, const TString& jarColour, TString& result) const;
    // Empty for a name that leads nowhere.
    const std::vector<TString>& GetLeadsTo(const TString& name) const;

    TString RandomPrimary();
    // A secondary other than black.
    TString RandomWheelColour();
    // The bottle colour at the cycle position, which then moves on as tier says.
    TColor NextBottleColour(int32_t tier);
    void ResetBottleCycle() { mBottleCycle = 0; }
    uint16_t GetBottleCycle() const { return mBottleCycle; }

    // Adds white and its three tints.
    void EnableWhite();

    const std::vector<TString>& GetPrimaries() const { return mPrimaries; }
    const std::vector<TString>& GetSecondaries() const { return mSecondaries; }
    static TColor GetBottleColour(int32_t index);

private:
    size_t DrawIndex(size_t count);
    void AddPrimary(const char* name, TColor colour);
    void AddSecondary(const char* name, TColor colour);

    TMersenneTwister& mRandom;
    std::vector<TString> mPrimaries;
    std::vector<TString> mSecondaries;
    std::map<TString, TColor> mPrimaryRgba;
    std::map<TString, TColor> mSecondaryRgba;
    std::map<std::pair<TString, TString>, TString> mMixPairs;
    std::map<TString, std::vector<TString>> mLeadsTo;
    uint16_t mBottleCycle = 0;
};

} // namespace YOLT::MixerMinigame
