#pragma once

// The running activities as the game object sees them: the current one (the front of
// the stack) and popping them all when an activity has ended. The activity manager,
// which also keeps the catalogue and starts activities, stands behind it.

namespace YOLT::Core {

class GameActivity;

class ActivityStack
{
public:
    virtual ~ActivityStack() = default;

    // The front of the stack, or null.
    virtual GameActivity* GetCurrent() = 0;
    // Ends and removes every activity, the front first.
    virtual void PopAll() = 0;
};

} // namespace YOLT::Core
