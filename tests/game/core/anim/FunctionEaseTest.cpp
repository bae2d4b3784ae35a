/*
 * Checks FunctionEase, which picks a registered ease function from a script table's functionName
 * and easingMethod, keeps params as a map from name to number, and passes that map to the function
 * in GetValue. Each ease is built from a table parsed by the AnimTableTest fixture, and its chosen
 * function is compared with EaseFunctionRegistry::Find; the last test instead sets the function in
 * code with SetEaseFunction.
 */
#include "game/core/anim/FunctionEase.h"

#include "game/core/anim/EaseFunctionRegistry.h"
#include "tests/game/core/anim/AnimTestSupport.h"

#include <cmath>
#include <string>

namespace {

using YOLT::Core::Tweening::EaseFunctionRegistry;
using YOLT::Core::Tweening::FunctionEase;
using YOLT::Core::Tweening::LinearEase;

using FunctionEaseTest = AnimTableTest;

TEST_F(FunctionEaseTest, TheTableNamesTheFunction)
{
    struct TCase
    {
        const char* table;
        const char* function; // registry name
    };
    // A missing family defaults to Linear and a missing method to easeOut. An unknown or wrongly
    // cased family, or an unknown method, yields Linear::easeOut as a whole, not just a default
    // for the bad part.
    const TCase cases[] = {
        {"{}", "Linear::easeOut"},
        {"{easingMethod = 'easeIn'}", "Linear::easeIn"},
        {"{functionName = 'Quadratic'}", "Quadratic::easeOut"},
        {"{functionName = 'Quadratic', easingMethod = 'easeIn'}", "Quadratic::easeIn"},
        {"{functionName = 'Bounce', easingMethod = 'easeInOut'}", "Bounce::easeInOut"},
        {"{functionName = 'Wobble'}", "Linear::easeOut"},
        {"{functionName = 'quadratic'}", "Linear::easeOut"},
        {"{functionName = 'Quadratic', easingMethod = 'easeSideways'}", "Linear::easeOut"},
    };
    for (const TCase& test : cases) {
        const FunctionEase ease(Table(test.table).get());
        EXPECT_EQ(ease.GetEaseFunction(), EaseFunctionRegistry::Find(test.function)) << test.table;
    }
    // A default-built ease uses LinearEase itself.
    EXPECT_EQ(FunctionEase().GetEaseFunction(), LinearEase);
}

TEST_F(FunctionEaseTest, ParametersReachTheFunction)
{
    struct TCase
    {
        const char* table;
        float p, expected; // from 0 by 1
    };
    // Back::easeIn with overshoot 0 is p³: 0.125 at 0.5 and 0.512 at 0.8. An empty params table
    // keeps the default overshoot, and Back with no method is easeOut.
    const TCase cases[] = {
        {"{functionName = 'Back', easingMethod = 'easeIn'}", 0.5f, -0.0876975f},
        {"{functionName = 'Back', easingMethod = 'easeIn', params = {overshootAmount = 0}}", 0.5f,
         0.125f},
        {"{functionName = 'Back', easingMethod = 'easeIn', params = {overshootAmount = 0}}", 0.8f,
         0.512f},
        {"{functionName = 'Back', params = {}}", 0.5f, 1.0876975f},
        {"{functionName = 'Elastic', params = {sinWaveAmplitude = 2}}", 0.5f, 0.96875f},
        // Quadratic reads no parameters.
        {"{functionName = 'Quadratic', params = {overshootAmount = 9}}", 0.5f, 0.75f},
    };
    for (const TCase& test : cases) {
        const FunctionEase ease(Table(test.table).get());
        // The duration is 2, so time p × 2 falls at the fraction p.
        EXPECT_NEAR(ease.GetValue(test.p * 2, 0, 1, 2), test.expected, 1e-5f) << test.table;
    }
    const FunctionEase ease(
        Table("{target = 10, params = {overshootAmount = '2.5', [3] = 4}}").get());
    EXPECT_EQ(ease.GetTarget(), 10);
    ASSERT_EQ(ease.GetParameters().size(), 2u);
    EXPECT_EQ(ease.GetParameters().at("overshootAmount"), 2.5f);
    EXPECT_EQ(ease.GetParameters().at("3"), 4.0f);
}

TEST_F(FunctionEaseTest, NoDurationGivesTheEndValue)
{
    for (const char* table : {"{}", "{functionName = 'Elastic'}", "{functionName = 'Back'}"}) {
        const FunctionEase ease(Table(table).get());
        for (float duration : {0.0f, -2.0f}) {
            // A duration of 0 or below gives begin + change, 10 + 5 = 15, for every function
            // tried.
            const float value = ease.GetValue(1, 10, 5, duration);
            EXPECT_EQ(value, 15.0f) << table << " over " << duration;
        }
    }
}

TEST_F(FunctionEaseTest, CodeChoosesTheFunctionWithoutATable)
{
    FunctionEase ease;
    ease.SetEaseFunction(EaseFunctionRegistry::Find("Cubic::easeIn"));
    // Cubic::easeIn at time 1 of 2 is 8 × 0.5³ = 1.
    EXPECT_FLOAT_EQ(ease.GetValue(1, 0, 8, 2), 1.0f);
    ease.SetEaseFunction(nullptr);
    EXPECT_FLOAT_EQ(ease.GetValue(1, 0, 8, 2), 1.0f) << "a null function keeps the current one";
}

} // namespace
