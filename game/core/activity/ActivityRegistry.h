#pragma once

// The activity classes by factory name: the catalogue names a factory for every
// minigame and activity ("BaseLevel" for every level), and the activity manager builds
// the activity through it. Filled by explicit registration calls from the game's
// start-up (and by tests); a name keeps its first creator. Main thread only.

#include "engine/foundation/core/TString.h"

#include <functional>
#include <map>
#include <memory>

namespace YOLT::Core {

class BaseActivity;

class ActivityRegistry
{
public:
    using ActivityCreator = std::function<std::unique_ptr<BaseActivity>()>;

    static ActivityRegistry& Instance();

    // True when name was new; an existing name keeps its first creator.
    bool Register(const TString& name, ActivityCreator creator);
    // A new activity, or null for a name that is not registered.
    std::unique_ptr<BaseActivity> Create(const TString& name) const;
    bool IsRegistered(const TString& name) const { return mCreators.count(name) != 0; }
    // Forgets every name (tests).
    void Clear() { mCreators.clear(); }

private:
    ActivityRegistry() = default;

    std::map<TString, ActivityCreator> mCreators;
};

} // namespace YOLT::Core
