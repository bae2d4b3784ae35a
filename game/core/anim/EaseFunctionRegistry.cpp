/*
 * Keeps name-to-function pairs in one lazily built map shared by the static members.
 */
#include "game/core/anim/EaseFunctionRegistry.h"

namespace YOLT::Core::Tweening {

std::map<TString, EaseFunction>& EaseFunctionRegistry::Entries()
{
    // A function-local static is built on first use, so registering from another static
    // initialiser still finds it.
    static std::map<TString, EaseFunction> entries;
    return entries;
}

bool EaseFunctionRegistry::Register(const TString& name, EaseFunction function)
{
    if (function == nullptr)
        return false;
    // emplace leaves an existing entry untouched, so a duplicate name returns false.
    return Entries().emplace(name, function).second;
}

EaseFunction EaseFunctionRegistry::Find(const TString& name)
{
    const auto found = Entries().find(name);
    return found == Entries().end() ? nullptr : found->second;
}

size_t EaseFunctionRegistry::GetCount()
{
    return Entries().size();
}

void EaseFunctionRegistry::Clear()
{
    Entries().clear();
}

} // namespace YOLT::Core::Tweening
