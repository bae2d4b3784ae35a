#pragma once

// An ease that runs one of the named easing functions (EaseFunctions.h) with a map of
// parameters. Table keys: "functionName" (default "Linear") and "easingMethod" (default
// "easeOut") make the registry name "<functionName>::<easingMethod>"; a name that is not
// registered keeps Linear::easeOut. Every pair of the table "params" becomes a parameter
// (its key as text, its value as a number).

#include "game/core/anim/EaseFunctionRegistry.h"
#include "game/core/anim/Tween.h"

namespace YOLT::Core::Tweening {

class FunctionEase final : public Tween
{
public:
    // Reads "target", picks the function and fills the parameters; null keeps
    // Linear::easeOut without parameters (SetEaseFunction chooses another).
    explicit FunctionEase(TLuaTable* table = nullptr);

    // A null function keeps the current one.
    void SetEaseFunction(EaseFunction function);
    EaseFunction GetEaseFunction() const { return mFunction; }
    void SetParameter(const TString& name, float value) { mParameters[name] = value; }
    const EaseParameters& GetParameters() const { return mParameters; }

    // The function's value; for a duration of 0 or less (which has no time to ease
    // over) the end value, begin + change.
    float GetValue(float time, float begin, float change, float duration) const override;

private:
    void ReadParameters(TLuaTable& params);

    EaseFunction mFunction;
    EaseParameters mParameters;
};

} // namespace YOLT::Core::Tweening
