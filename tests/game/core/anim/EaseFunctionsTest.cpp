/*
 * Checks the named ease functions that RegisterEaseFunctions puts into EaseFunctionRegistry: how
 * names are looked up, where each function starts and ends, sample midpoints of each family, and
 * how Back and Elastic read their parameters. The fixture registers the functions before each
 * test, and Function looks a name up, failing the check and falling back to LinearEase when the
 * name is missing. Every function is called as (time, begin, change, duration, parameters), and a
 * null parameter map means the defaults.
 */
#include "game/core/anim/EaseFunctions.h"

#include "game/core/GameStartup.h"
#include "game/core/anim/EaseFunctionRegistry.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using YOLT::Core::Tweening::EaseFunction;
using YOLT::Core::Tweening::EaseFunctionRegistry;
using YOLT::Core::Tweening::EaseParameters;
using YOLT::Core::Tweening::LinearEase;
using YOLT::Core::Tweening::RegisterEaseFunctions;

// Eleven families times three methods give the 33 names of the form "Family::method" that the
// tests expect in the registry.
const char* const kFamilies[] = {"Back",    "Bounce",      "Circular", "Cubic",
                                 "Elastic", "Exponential", "Linear",   "Quadratic",
                                 "Quartic", "Quintic",     "Sine"};
const char* const kMethods[] = {"easeIn", "easeOut", "easeInOut"};

class EaseFunctionsTest : public EngineStateTest
{
protected:
    // Each test registers the functions itself before looking any up; the first test then calls it
    // a second time to check that repeating it changes nothing.
    void SetUp() override { RegisterEaseFunctions(); }

    static EaseFunction Function(const std::string& name)
    {
        EaseFunction function = EaseFunctionRegistry::Find(name.c_str());
        EXPECT_NE(function, nullptr) << name;
        // Falling back to LinearEase after the failed expectation keeps later calls away from a
        // null pointer, so one missing name fails one check instead of crashing the run.
        return function != nullptr ? function : LinearEase;
    }
};

TEST_F(EaseFunctionsTest, ThirtyThreeNamesAreRegisteredOnceAndCompareExactly)
{
    RegisterEaseFunctions(); // again: nothing changes
    // 11 families × 3 methods = 33, so a second registration that added entries would raise the
    // count.
    EXPECT_EQ(EaseFunctionRegistry::GetCount(), 33u);
    for (const char* family : kFamilies)
        for (const char* method : kMethods)
            EXPECT_NE(EaseFunctionRegistry::Find((std::string(family) + "::" + method).c_str()),
                      nullptr)
                << family << "::" << method;
    // Lookup is exact: a lower-case family, a lower-case letter inside the method, or a family
    // without a method each find nothing.
    EXPECT_EQ(EaseFunctionRegistry::Find("back::easeIn"), nullptr);
    EXPECT_EQ(EaseFunctionRegistry::Find("Back::easein"), nullptr);
    EXPECT_EQ(EaseFunctionRegistry::Find("Back"), nullptr);

    const EaseFunction back = EaseFunctionRegistry::Find("Back::easeIn");
    // Register refuses a name that is already present and returns false, and the earlier function
    // stays in place.
    EXPECT_FALSE(EaseFunctionRegistry::Register("Back::easeIn", LinearEase));
    EXPECT_EQ(EaseFunctionRegistry::Find("Back::easeIn"), back) << "the first one stays";
}

using GameRegistration = EngineStateTest;

TEST_F(GameRegistration, TheGamesRegistrationFillsTheEaseFunctions)
{
    // The game's startup registration is expected to include the ease functions; a count of
    // exactly 33 shows that nothing is registered twice.
    YOLT::Core::RegisterGameTypes();
    EXPECT_NE(EaseFunctionRegistry::Find("Sine::easeInOut"), nullptr);
    EXPECT_EQ(EaseFunctionRegistry::GetCount(), 33u);
}

TEST_F(EaseFunctionsTest, EveryFunctionStartsAtBeginAndEndsAtBeginPlusChange)
{
    // Non-default values for all three parameters that Back and Elastic read, so the end points
    // are checked both with the defaults (null map) and with these values.
    const EaseParameters params = {
        {"overshootAmount", 3.0f}, {"sinWavePeriod", 0.7f}, {"sinWaveAmplitude", 12.0f}};
    for (const char* family : kFamilies) {
        for (const char* method : kMethods) {
            const std::string name = std::string(family) + "::" + method;
            const EaseFunction function = Function(name);
            for (const EaseParameters* map :
                 {static_cast<const EaseParameters*>(nullptr), &params}) {
                // At time 0 the value is begin, 3; at time equal to the duration 2.5 it is begin +
                // change = 3 + (-7) = -4. The negative change checks that no function assumes
                // rising values.
                EXPECT_NEAR(function(0.0f, 3.0f, -7.0f, 2.5f, map), 3.0f, 1e-5f) << name;
                EXPECT_NEAR(function(2.5f, 3.0f, -7.0f, 2.5f, map), -4.0f, 1e-5f) << name;
            }
        }
    }
}

TEST_F(EaseFunctionsTest, MidpointsFollowEachFamilysCurve)
{
    struct TCase
    {
        const char* name;
        float p;        // fraction of the duration
        float expected; // from 0 by 1
    };
    // Expected values use begin 0 and change 1 at the fraction p of the duration. For example,
    // Quadratic::easeIn at 0.5 is 0.5² = 0.25, Exponential::easeIn at 0.5 is 2^(10 × (0.5 - 1)) =
    // 2^-5 = 0.03125, and Elastic::easeOut at 0.5 is 1 + 2^-5 × sin(5π/6) = 1.015625.
    const TCase cases[] = {
        {"Linear::easeIn", 0.3f, 0.3f},
        {"Linear::easeInOut", 0.3f, 0.3f},
        {"Quadratic::easeIn", 0.5f, 0.25f},
        {"Quadratic::easeOut", 0.5f, 0.75f},
        {"Quadratic::easeInOut", 0.25f, 0.125f},
        {"Quadratic::easeInOut", 0.75f, 0.875f},
        {"Cubic::easeIn", 0.5f, 0.125f},
        {"Cubic::easeOut", 0.5f, 0.875f},
        {"Cubic::easeInOut", 0.25f, 0.0625f},
        {"Quartic::easeIn", 0.5f, 0.0625f},
        {"Quartic::easeOut", 0.5f, 0.9375f},
        {"Quintic::easeIn", 0.5f, 0.03125f},
        {"Quintic::easeOut", 0.5f, 0.96875f},
        {"Quintic::easeInOut", 0.75f, 0.984375f},
        {"Sine::easeIn", 0.5f, 1.0f - std::sqrt(0.5f)},
        {"Sine::easeOut", 0.5f, std::sqrt(0.5f)},
        {"Sine::easeInOut", 0.5f, 0.5f},
        {"Circular::easeIn", 0.5f, 1.0f - std::sqrt(0.75f)},
        {"Circular::easeOut", 0.5f, std::sqrt(0.75f)},
        {"Circular::easeInOut", 0.25f, 0.5f - 0.5f * std::sqrt(0.75f)},
        {"Exponential::easeIn", 0.5f, 0.03125f},
        {"Exponential::easeOut", 0.5f, 0.96875f},
        {"Exponential::easeInOut", 0.25f, 0.015625f},
        {"Bounce::easeOut", 1.0f / 2.75f, 1.0f}, // the first landing
        {"Bounce::easeOut", 0.5f, 0.765625f},
        {"Bounce::easeIn", 0.5f, 0.234375f},
        {"Bounce::easeInOut", 0.75f, 0.5f + 0.5f * 0.765625f},
        // Back overshoots: below the start on the way in, past the end on the way out.
        {"Back::easeIn", 0.5f, -0.0876975f},
        {"Back::easeOut", 0.5f, 1.0876975f},
        // Elastic: period 0.3 of the duration, amplitude the change, phase a quarter period.
        {"Elastic::easeIn", 0.5f, -0.015625f},
        {"Elastic::easeOut", 0.5f, 1.015625f},
    };
    for (const TCase& test : cases) {
        const EaseFunction function = Function(test.name);
        // The duration is 4, so time p × 4 falls at the fraction p. The second call scales the
        // same curve to begin 10 and change -20, and its tolerance is looser because the float
        // error grows with the change of 20.
        EXPECT_NEAR(function(test.p * 4.0f, 0.0f, 1.0f, 4.0f, nullptr), test.expected, 1e-5f)
            << test.name << " at " << test.p;
        // The same curve scaled to another start and change.
        EXPECT_NEAR(function(test.p * 4.0f, 10.0f, -20.0f, 4.0f, nullptr),
                    10.0f - 20.0f * test.expected, 2e-4f)
            << test.name << " at " << test.p;
    }
}

// The lowest value of f over the duration 1, sampled finely.
template <class F> float Lowest(F f)
{
    // Starts from the value at 0, then takes 1000 more samples in steps of 0.001 up to 1.
    float lowest = f(0.0f);
    for (int i = 1; i <= 1000; ++i)
        lowest = std::min(lowest, f(i / 1000.0f));
    return lowest;
}

TEST_F(EaseFunctionsTest, BackOvershootsByItsParameter)
{
    // The default overshoot dips a tenth of the change below the start.
    const EaseFunction backIn = Function("Back::easeIn");
    // With the default overshoot of 1.70158, the ease-in's lowest value over the duration is about
    // -0.1 times the change.
    EXPECT_NEAR(Lowest([&](float t) { return backIn(t, 0, 1, 1, nullptr); }), -0.1f, 1e-4f);
    // Without overshoot the ease-in is the cube.
    const EaseParameters none = {{"overshootAmount", 0.0f}};
    // With an overshootAmount of 0, t² × ((s + 1)t - s) reduces to t³; for example, 0.125 at 0.5.
    for (float p : {0.2f, 0.5f, 0.9f})
        EXPECT_NEAR(backIn(p, 0, 1, 1, &none), p * p * p, 1e-6f) << p;
    // A larger overshoot dips further; the ease-in-out takes the parameter × 1.525.
    const EaseParameters more = {{"overshootAmount", 3.0f}};
    // An overshoot of 3 dips below -0.2, which is further than the default's -0.1.
    EXPECT_LT(Lowest([&](float t) { return backIn(t, 0, 1, 1, &more); }), -0.2f);
    const EaseFunction backInOut = Function("Back::easeInOut");
    // Time 0.25 is halfway through the first half, so t = 0.5 and the value is 0.5 × t² × ((s +
    // 1)t - s). With s ≈ 2.595 this gives about -0.0997.
    const float s = 1.70158f * 1.525f;
    EXPECT_NEAR(backInOut(0.25f, 0, 1, 1, nullptr), 0.5f * 0.25f * ((s + 1) * 0.5f - s), 1e-6f);
}

TEST_F(EaseFunctionsTest, ElasticAmplitudeBelowTheChangeCountsAsMissing)
{
    // Amplitudes of 0.5 and 0 are both below the change of 1; for each of the three methods, the
    // test expects them to give exactly the value obtained with no parameters.
    const EaseParameters small = {{"sinWaveAmplitude", 0.5f}};
    const EaseParameters zero = {{"sinWaveAmplitude", 0.0f}};
    const EaseParameters large = {{"sinWaveAmplitude", 2.0f}};
    const EaseParameters period = {{"sinWavePeriod", 0.5f}};
    for (const char* method : kMethods) {
        const EaseFunction elastic = Function(std::string("Elastic::") + method);
        for (float p : {0.1f, 0.45f, 0.5f, 0.8f}) {
            const float missing = elastic(p, 0, 1, 1, nullptr);
            EXPECT_FLOAT_EQ(elastic(p, 0, 1, 1, &small), missing) << method << " " << p;
            EXPECT_FLOAT_EQ(elastic(p, 0, 1, 1, &zero), missing) << method << " " << p;
        }
    }
    // A larger amplitude shifts the phase: a sixth of the period instead of a quarter.
    const EaseFunction elasticOut = Function("Elastic::easeOut");
    // With amplitude 2 the phase is 0.3/12 = 0.025 and the sine's argument works out to 7π/6. So
    // the value is 1 + 2 × 2^-5 × sin(7π/6) = 1 - 0.03125 = 0.96875.
    EXPECT_NEAR(elasticOut(0.5f, 0, 1, 1, &large), 0.96875f, 1e-5f);
    // The period parameter replaces 0.3 of the duration: 2^-5 × sin((0.5 - 0.125) × 4π).
    EXPECT_NEAR(elasticOut(0.5f, 0, 1, 1, &period), 1.0f + 0.03125f * std::sin(1.5f * 3.14159265f),
                1e-5f);
}

} // namespace
