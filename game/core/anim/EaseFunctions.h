#pragma once

// The named easing functions: eleven families ("Back", "Bounce", "Circular", "Cubic",
// "Elastic", "Exponential", "Linear", "Quadratic", "Quartic", "Quintic", "Sine"), each
// with "easeIn", "easeOut" and "easeInOut", registered as "<family>::<method>". Each
// answers b at t = 0 and b + c at t = d (Back and Elastic pass beyond b + c on the way).
//
// Parameters: Back reads "overshootAmount" (default 1.70158; easeInOut uses it × 1.525).
// Elastic reads "sinWavePeriod" (default 0.3·d, easeInOut 0.45·d) and "sinWaveAmplitude"
// (missing, 0 or below |c|: the amplitude is c).

#include "game/core/anim/EaseFunctionRegistry.h"

namespace YOLT::Core::Tweening {

// Registers the 33 functions; calling it again changes nothing. Main thread.
void RegisterEaseFunctions();

// "Linear::easeOut", the function of a FunctionEase that names no other: c·t/d + b.
float LinearEase(float t, float b, float c, float d, const EaseParameters* params);

} // namespace YOLT::Core::Tweening
