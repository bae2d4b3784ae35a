#pragma once

// The process-wide catalogue of named easing functions ("Back::easeIn" ...
// "Sine::easeInOut"), looked up by FunctionEase. RegisterEaseFunctions (EaseFunctions.h),
// called from the game's RegisterGameTypes, fills it; names compare exactly. Main thread.

#include "engine/foundation/core/TString.h"

#include <map>

namespace YOLT::Core::Tweening {

// Named parameters of an easing function (Back and Elastic read some).
using EaseParameters = std::map<TString, float>;
// An easing function: the value at time t of a transition from b by c over duration d,
// with the ease's parameters (null when it has none).
using EaseFunction = float (*)(float t, float b, float c, float d, const EaseParameters* params);

class EaseFunctionRegistry
{
public:
    // True when name was new; a name already present keeps its function.
    static bool Register(const TString& name, EaseFunction function);
    // The function registered under name, or null.
    static EaseFunction Find(const TString& name);
    static size_t GetCount();
    // Forgets every function (a new process's registry).
    static void Clear();

private:
    static std::map<TString, EaseFunction>& Entries();
};

} // namespace YOLT::Core::Tweening
