/*
 * Holds the mixer's colour names and tints: primaries for spoons and jars, secondaries for wheel
 * slots, mix results keyed by spoon and jar colour, and which secondaries each primary leads to.
 * EnableWhite extends the standard set, random draws use the shared generator, and the bottle
 * colour cycles with the tier.
 */
#include "game/minigames/mixer/MixerColorTable.h"

#include "engine/foundation/core/TMersenneTwister.h"

namespace YOLT::MixerMinigame {

namespace {

const TColor kBottleColours[MixerColorTable::kBottleColourCount] = {
    TColor(0.32f, 0.19f, 0.0f, 1.0f), // chocolate
    TColor(0.0f, 1.0f, 0.0f, 1.0f),   // aloe
    TColor(0.43f, 0.0f, 0.43f, 1.0f), // butter
};

struct Pair
{
    const char* spoon;
    const char* jar;
    const char* result;
};

// Two different primaries give their secondary, the same primary twice gives black, and any
// secondary mixed again gives black; a red spoon in a yellow jar gives orange.
const Pair kStandardPairs[] = {
    {"red", "red", "black"},     {"red", "yellow", "orange"},   {"red", "blue", "purple"},
    {"yellow", "red", "orange"}, {"yellow", "yellow", "black"}, {"yellow", "blue", "green"},
    {"blue", "red", "purple"},   {"blue", "yellow", "green"},   {"blue", "blue", "black"},
    {"orange", "red", "black"},  {"orange", "yellow", "black"}, {"orange", "blue", "black"},
    {"purple", "red", "black"},  {"purple", "yellow", "black"}, {"purple", "blue", "black"},
    {"green", "red", "black"},   {"green", "yellow", "black"},  {"green", "blue", "black"},
};

// White over a primary gives that primary's light tint; a light tint mixed again gives black.
const Pair kWhitePairs[] = {
    {"white", "red", "pink"},         {"white", "yellow", "lightYellow"},
    {"white", "blue", "lightBlue"},   {"pink", "red", "black"},
    {"pink", "yellow", "black"},      {"pink", "blue", "black"},
    {"lightYellow", "red", "black"},  {"lightYellow", "yellow", "black"},
    {"lightYellow", "blue", "black"}, {"lightBlue", "red", "black"},
    {"lightBlue", "yellow", "black"}, {"lightBlue", "blue", "black"},
};

} // namespace

MixerColorTable::MixerColorTable(TMersenneTwister& random) : mRandom(random)
{
    AddPrimary("red", TColor(1.0f, 0.0f, 0.0f, 1.0f));
    AddPrimary("yellow", TColor(1.0f, 1.0f, 0.0f, 1.0f));
    AddPrimary("blue", TColor(0.0f, 0.0f, 1.0f, 1.0f));
    AddSecondary("orange", TColor(1.0f, 0.59f, 0.0f, 1.0f));
    AddSecondary("purple", TColor(0.75f, 0.0f, 1.0f, 1.0f));
    AddSecondary("green", TColor(0.0f, 0.6f, 0.2f, 1.0f));
    // Black is added fourth, which RandomWheelColour relies on to find it at index 3.
    AddSecondary(kBlack, TColor(0.0f, 0.0f, 0.0f, 1.0f));
    for (const Pair& pair : kStandardPairs)
        mMixPairs[{pair.spoon, pair.jar}] = pair.result;
    mLeadsTo["red"] = {"orange", "purple"};
    mLeadsTo["yellow"] = {"orange", "green"};
    mLeadsTo["blue"] = {"purple", "green"};
}

void MixerColorTable::EnableWhite()
{
    AddPrimary("white", TColor(1.0f, 1.0f, 1.0f, 1.0f));
    AddSecondary("pink", TColor(1.0f, 0.8f, 0.96f, 1.0f));
    AddSecondary("lightYellow", TColor(0.92f, 1.0f, 0.65f, 1.0f));
    AddSecondary("lightBlue", TColor(0.5f, 0.65f, 1.0f, 1.0f));
    for (const Pair& pair : kWhitePairs)
        mMixPairs[{pair.spoon, pair.jar}] = pair.result;
    // White leads to its three light tints; its secondaries come after black, so black stays at
    // index 3.
    mLeadsTo["white"] = {"pink", "lightYellow", "lightBlue"};
}

void MixerColorTable::AddPrimary(const char* name, TColor colour)
{
    mPrimaries.emplace_back(name);
    mPrimaryRgba[name] = colour;
}

void MixerColorTable::AddSecondary(const char* name, TColor colour)
{
    mSecondaries.emplace_back(name);
    mSecondaryRgba[name] = colour;
}

bool MixerColorTable::GetPrimaryRgba(const TString& name, TColor& colour) const
{
    const auto found = mPrimaryRgba.find(name);
    if (found == mPrimaryRgba.end())
        return false;
    colour = found->second;
    return true;
}

bool MixerColorTable::GetSecondaryRgba(const TString& name, TColor& colour) const
{
    const auto found = mSecondaryRgba.find(name);
    if (found == mSecondaryRgba.end())
        return false;
    colour = found->second;
    return true;
}

bool MixerColorTable::GetRgba(const TString& name, TColor& colour) const
{
    // Secondaries are searched first, then primaries; false when neither has the name.
    return GetSecondaryRgba(name, colour) || GetPrimaryRgba(name, colour);
}

bool MixerColorTable::Mix(const TString& spoonColour, const TString& jarColour,
                          TString& result) const
{
    const auto found = mMixPairs.find({spoonColour, jarColour});
    if (found == mMixPairs.end())
        return false;
    result = found->second;
    return true;
}

const std::vector<TString>& MixerColorTable::GetLeadsTo(const TString& name) const
{
    // Unknown names get a shared empty list, so the returned reference is always valid.
    static const std::vector<TString> kNowhere;
    const auto found = mLeadsTo.find(name);
    return found != mLeadsTo.end() ? found->second : kNowhere;
}

size_t MixerColorTable::DrawIndex(size_t count)
{
    // Scales the generator's real draw by count and truncates; a draw of 0.5 over 4 names gives 2.
    return static_cast<size_t>(mRandom.NextReal() * static_cast<double>(count));
}

TString MixerColorTable::RandomPrimary()
{
    return mPrimaries[DrawIndex(mPrimaries.size())];
}

TString MixerColorTable::RandomWheelColour()
{
    // Redraws until the pick is not black, so black is never a wheel colour.
    const TString& black = mSecondaries[3];
    for (;;) {
        const TString& drawn = mSecondaries[DrawIndex(mSecondaries.size())];
        if (!(drawn == black))
            return drawn;
    }
}

TColor MixerColorTable::GetBottleColour(int32_t index)
{
    return index >= 0 && index < kBottleColourCount ? kBottleColours[index] : kBottleColours[0];
}

TColor MixerColorTable::NextBottleColour(int32_t tier)
{
    // The current colour is returned; the cycle moves on for the next bottle.
    const TColor colour = GetBottleColour(mBottleCycle);
    // Tier 2 alternates 0 and 1; tier 3 or higher goes 0, 1, 2, 0; lower tiers keep the index as
    // it is.
    if (tier == 2)
        mBottleCycle = mBottleCycle == 0 ? 1 : 0;
    else if (tier >= 3)
        mBottleCycle = mBottleCycle < 2 ? static_cast<uint16_t>(mBottleCycle + 1) : 0;
    return colour;
}

} // namespace YOLT::MixerMinigame
