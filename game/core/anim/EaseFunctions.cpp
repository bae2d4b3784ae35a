/*
 * Implements the easing families as functions of time t, start b, change c and duration d, and
 * registers them by name. Most families define a shape over p = t / d from 0 to 1, then scale it
 * by c and add b. The ease-in-out variants run the in shape over the first half at half the
 * change, and the out shape over the second half lifted by c / 2. Back and Elastic read optional
 * parameters through Parameter.
 */
#include "game/core/anim/EaseFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace YOLT::Core::Tweening {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutFactor = 1.525f;

// A null map or a missing name gives the fallback.
float Parameter(const EaseParameters* params, const char* name, float fallback)
{
    if (params == nullptr)
        return fallback;
    const auto found = params->find(name);
    return found == params->end() ? fallback : found->second;
}

// The ease-in and ease-out shapes of each family over p = 0 ... 1, from 0 to 1; the
// ease-in-out entries join them over the two halves of the duration.
template <int N> float PowerIn(float p)
{
    // Example: PowerIn<3>(0.5) multiplies 1 by 0.5 three times, giving 0.125.
    float value = 1.0f;
    for (int i = 0; i < N; ++i)
        value *= p;
    return value;
}

template <int N> float PowerOut(float p)
{
    // The out shape mirrors the in shape through (0.5, 0.5): PowerOut<2>(0.25) = 1 − 0.75² =
    // 0.4375.
    return 1.0f - PowerIn<N>(1.0f - p);
}

template <int N> float PowerEaseIn(float t, float b, float c, float d, const EaseParameters*)
{
    return c * PowerIn<N>(t / d) + b;
}

template <int N> float PowerEaseOut(float t, float b, float c, float d, const EaseParameters*)
{
    return c * PowerOut<N>(t / d) + b;
}

template <int N> float PowerEaseInOut(float t, float b, float c, float d, const EaseParameters*)
{
    // Example with d = 2, c = 10, b = 0 and N = 2: t = 0.5 gives q = 0.5 and 5 × 0.25 = 1.25; t =
    // 1.5 gives q = 1.5 and 5 × (1 + 0.75) = 8.75.
    const float q = t / (d / 2);
    if (q < 1)
        return c / 2 * PowerIn<N>(q) + b;
    return c / 2 * (1.0f + PowerOut<N>(q - 1)) + b;
}

float CircleIn(float p)
{
    // The max keeps rounding from handing sqrt a slightly negative number when p is at or near 1.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - p * p));
}

float CircleOut(float p)
{
    const float r = p - 1.0f;
    return std::sqrt(std::max(0.0f, 1.0f - r * r));
}

float CircularEaseIn(float t, float b, float c, float d, const EaseParameters*)
{
    return c * CircleIn(t / d) + b;
}

float CircularEaseOut(float t, float b, float c, float d, const EaseParameters*)
{
    return c * CircleOut(t / d) + b;
}

float CircularEaseInOut(float t, float b, float c, float d, const EaseParameters*)
{
    const float q = t / (d / 2);
    if (q < 1)
        return c / 2 * CircleIn(q) + b;
    return c / 2 * (1.0f + CircleOut(q - 1)) + b;
}

float BackIn(float p, float s)
{
    // s pulls the curve below 0 before it rises: BackIn(0.5, s) = 0.25 × (0.5 − 0.5s), which is
    // negative once s exceeds 1.
    return p * p * ((s + 1) * p - s);
}

float BackOut(float p, float s)
{
    const float r = p - 1.0f;
    return r * r * ((s + 1) * r + s) + 1.0f;
}

float BackEaseIn(float t, float b, float c, float d, const EaseParameters* params)
{
    return c * BackIn(t / d, Parameter(params, "overshootAmount", kBackOvershoot)) + b;
}

float BackEaseOut(float t, float b, float c, float d, const EaseParameters* params)
{
    return c * BackOut(t / d, Parameter(params, "overshootAmount", kBackOvershoot)) + b;
}

float BackEaseInOut(float t, float b, float c, float d, const EaseParameters* params)
{
    const float s = Parameter(params, "overshootAmount", kBackOvershoot) * kBackInOutFactor;
    const float q = t / (d / 2);
    if (q < 1)
        return c / 2 * BackIn(q, s) + b;
    return c / 2 * (1.0f + BackOut(q - 1, s)) + b;
}

float BounceOut(float p)
{
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    // Four parabolic pieces, chosen by where p lies among multiples of 1 / w, each squared about
    // its own shifted centre.
    if (p < 1 / w)
        return k * p * p;
    if (p < 2 / w) {
        p -= 1.5f / w;
        return k * p * p + 0.75f;
    }
    if (p < 2.5f / w) {
        p -= 2.25f / w;
        return k * p * p + 0.9375f;
    }
    p -= 2.625f / w;
    return k * p * p + 0.984375f;
}

float BounceEaseOut(float t, float b, float c, float d, const EaseParameters*)
{
    return c * BounceOut(t / d) + b;
}

float BounceEaseIn(float t, float b, float c, float d, const EaseParameters* params)
{
    // The in shape is the out shape mirrored in time and value: c minus the out value at the
    // remaining time d − t.
    return c - BounceEaseOut(d - t, 0, c, d, params) + b;
}

float BounceEaseInOut(float t, float b, float c, float d, const EaseParameters* params)
{
    if (t < d / 2)
        return BounceEaseIn(t * 2, 0, c, d, params) * 0.5f + b;
    return BounceEaseOut(t * 2 - d, 0, c, d, params) * 0.5f + c * 0.5f + b;
}

float ExponentialEaseIn(float t, float b, float c, float d, const EaseParameters*)
{
    // t = 0 is answered exactly because the formula alone would give b + c × 2⁻¹⁰, about c / 1024
    // above b.
    return t == 0 ? b : c * std::exp2(10 * (t / d - 1)) + b;
}

float ExponentialEaseOut(float t, float b, float c, float d, const EaseParameters*)
{
    // Likewise at the end, where the formula alone would give b + c − c × 2⁻¹⁰.
    return t == d ? b + c : c * (1 - std::exp2(-10 * t / d)) + b;
}

float ExponentialEaseInOut(float t, float b, float c, float d, const EaseParameters*)
{
    if (t == 0)
        return b;
    if (t == d)
        return b + c;
    const float q = t / (d / 2);
    if (q < 1)
        return c / 2 * std::exp2(10 * (q - 1)) + b;
    return c / 2 * (2 - std::exp2(-10 * (q - 1))) + b;
}

// The sine wave of the elastic eases: its period, amplitude and phase shift for a
// transition by c over d.
struct ElasticWave
{
    float period;
    float amplitude;
    float shift;
};

ElasticWave MakeWave(float c, float d, float periodShare, const EaseParameters* params)
{
    ElasticWave wave;
    wave.period = Parameter(params, "sinWavePeriod", 0.0f);
    // A sinWavePeriod of 0 or absent takes periodShare of the duration, e.g. 0.3 × 2 = 0.6 for the
    // in and out eases over d = 2.
    if (wave.period == 0)
        wave.period = d * periodShare;
    wave.amplitude = Parameter(params, "sinWaveAmplitude", 0.0f);
    // A missing amplitude, or one below |c|, is replaced by c with a quarter-period shift; a
    // larger one gets the shift whose sine is c / amplitude, scaled to the period.
    if (wave.amplitude == 0 || wave.amplitude < std::fabs(c)) {
        wave.amplitude = c;
        wave.shift = wave.period / 4;
    } else {
        wave.shift = wave.period / (2 * kPi) * std::asin(c / wave.amplitude);
    }
    return wave;
}

// The wave at time u·d (u = p - 1 on the rising side, p on the falling one).
float Oscillation(const ElasticWave& wave, float u, float d)
{
    // The argument is time measured in periods, converted to radians.
    return std::sin((u * d - wave.shift) * (2 * kPi) / wave.period);
}

// The elastic ease-in (rising into the end) or ease-out (settling after it).
float Elastic(float t, float b, float c, float d, const EaseParameters* params, bool in)
{
    if (t == 0)
        return b;
    const float p = t / d;
    if (p == 1)
        return b + c;
    const ElasticWave wave = MakeWave(c, d, 0.3f, params);
    if (in)
        return -(wave.amplitude * std::exp2(10 * (p - 1)) * Oscillation(wave, p - 1, d)) + b;
    return wave.amplitude * std::exp2(-10 * p) * Oscillation(wave, p, d) + c + b;
}

float ElasticEaseIn(float t, float b, float c, float d, const EaseParameters* params)
{
    return Elastic(t, b, c, d, params, true);
}

float ElasticEaseOut(float t, float b, float c, float d, const EaseParameters* params)
{
    return Elastic(t, b, c, d, params, false);
}

float ElasticEaseInOut(float t, float b, float c, float d, const EaseParameters* params)
{
    if (t == 0)
        return b;
    const float q = t / (d / 2);
    // q == 2 is t == d; the end is answered exactly, because the formula would leave a small wave
    // term.
    if (q == 2)
        return b + c;
    const ElasticWave wave = MakeWave(c, d, 0.45f, params);
    const float u = q - 1;
    if (q < 1)
        return -0.5f * (wave.amplitude * std::exp2(10 * u) * Oscillation(wave, u, d)) + b;
    return wave.amplitude * std::exp2(-10 * u) * Oscillation(wave, u, d) * 0.5f + c + b;
}

float SineEaseIn(float t, float b, float c, float d, const EaseParameters*)
{
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}

float SineEaseOut(float t, float b, float c, float d, const EaseParameters*)
{
    return c * std::sin(t / d * (kPi / 2)) + b;
}

float SineEaseInOut(float t, float b, float c, float d, const EaseParameters*)
{
    // cos(π t / d) runs from 1 to −1, so the value goes from b to b + c.
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

struct NamedFunction
{
    const char* name;
    EaseFunction function;
};

// The three Linear names share LinearEase.
constexpr NamedFunction kFunctions[] = {
    {"Back::easeIn", BackEaseIn},
    {"Back::easeOut", BackEaseOut},
    {"Back::easeInOut", BackEaseInOut},
    {"Bounce::easeIn", BounceEaseIn},
    {"Bounce::easeOut", BounceEaseOut},
    {"Bounce::easeInOut", BounceEaseInOut},
    {"Circular::easeIn", CircularEaseIn},
    {"Circular::easeOut", CircularEaseOut},
    {"Circular::easeInOut", CircularEaseInOut},
    {"Cubic::easeIn", PowerEaseIn<3>},
    {"Cubic::easeOut", PowerEaseOut<3>},
    {"Cubic::easeInOut", PowerEaseInOut<3>},
    {"Elastic::easeIn", ElasticEaseIn},
    {"Elastic::easeOut", ElasticEaseOut},
    {"Elastic::easeInOut", ElasticEaseInOut},
    {"Exponential::easeIn", ExponentialEaseIn},
    {"Exponential::easeOut", ExponentialEaseOut},
    {"Exponential::easeInOut", ExponentialEaseInOut},
    {"Linear::easeIn", LinearEase},
    {"Linear::easeOut", LinearEase},
    {"Linear::easeInOut", LinearEase},
    {"Quadratic::easeIn", PowerEaseIn<2>},
    {"Quadratic::easeOut", PowerEaseOut<2>},
    {"Quadratic::easeInOut", PowerEaseInOut<2>},
    {"Quartic::easeIn", PowerEaseIn<4>},
    {"Quartic::easeOut", PowerEaseOut<4>},
    {"Quartic::easeInOut", PowerEaseInOut<4>},
    {"Quintic::easeIn", PowerEaseIn<5>},
    {"Quintic::easeOut", PowerEaseOut<5>},
    {"Quintic::easeInOut", PowerEaseInOut<5>},
    {"Sine::easeIn", SineEaseIn},
    {"Sine::easeOut", SineEaseOut},
    {"Sine::easeInOut", SineEaseInOut},
};

} // namespace

float LinearEase(float t, float b, float c, float d, const EaseParameters*)
{
    return c * t / d + b;
}

void RegisterEaseFunctions()
{
    // A name already present keeps its function, so calling this again leaves the earlier entries
    // in place.
    for (const NamedFunction& entry : kFunctions)
        EaseFunctionRegistry::Register(entry.name, entry.function);
}

} // namespace YOLT::Core::Tweening
