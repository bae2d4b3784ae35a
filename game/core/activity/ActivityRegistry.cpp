/*
 * Keeps one process-wide map from factory name to creator; Create calls the creator it finds, or
 * answers null.
 */
#include "game/core/activity/ActivityRegistry.h"

#include "game/core/activity/BaseActivity.h"

namespace YOLT::Core {

ActivityRegistry& ActivityRegistry::Instance()
{
    static ActivityRegistry registry;
    return registry;
}

bool ActivityRegistry::Register(const TString& name, ActivityCreator creator)
{
    if (!creator)
        return false;
    // emplace leaves an existing name's creator in place, and .second is false then.
    return mCreators.emplace(name, std::move(creator)).second;
}

std::unique_ptr<BaseActivity> ActivityRegistry::Create(const TString& name) const
{
    auto found = mCreators.find(name);
    return found != mCreators.end() ? found->second() : nullptr;
}

} // namespace YOLT::Core
