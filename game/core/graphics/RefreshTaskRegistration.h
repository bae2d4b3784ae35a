#pragma once

// Keeps one task in the engine's restore list (the tasks that run after the display got
// lost surfaces back) for exactly as long as the registration lives: the destructor takes
// the task out of the list and deletes it, so objects that come and go (text sprites,
// glow caches) leave nothing behind. When the list lets the task go first (the platform
// ends, or the task's DoTask answers false), the registration learns it and does nothing
// more. Without a running platform there is no restore list and the registration simply
// keeps the task. Main thread only.

#include <memory>

class TTask;

namespace YOLT::Core {

class RefreshTaskRegistration
{
public:
    // Hands task to the running platform's restore list (or keeps it without one).
    explicit RefreshTaskRegistration(std::unique_ptr<TTask> task);
    ~RefreshTaskRegistration();
    RefreshTaskRegistration(const RefreshTaskRegistration&) = delete;
    RefreshTaskRegistration& operator=(const RefreshTaskRegistration&) = delete;

    // Whether a restore list holds the task now.
    bool IsListed() const { return mListed != nullptr; }

private:
    class ListedTask;

    ListedTask* mListed = nullptr; // the task's entry while a restore list holds it
    std::unique_ptr<TTask> mKept;  // the task when there is no list
};

} // namespace YOLT::Core
