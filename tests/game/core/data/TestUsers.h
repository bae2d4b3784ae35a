#pragma once
// The player profiles of a test: "user:prefs.dat" of the test's user folder, under one
// fixed encryption key.

#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/UserManager.h"

#include <memory>

namespace YOLT::Core::Testing {

inline std::unique_ptr<UserManager> OpenTestUsers()
{
    return std::make_unique<UserManager>(std::make_unique<TPrefs>(true, "wqmzrtkvpsNB", "velmora"));
}

} // namespace YOLT::Core::Testing
