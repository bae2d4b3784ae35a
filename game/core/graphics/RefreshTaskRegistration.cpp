#include "game/core/graphics/RefreshTaskRegistration.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/TTask.h"

namespace YOLT::Core {

// The list's entry: runs the task and tells the registration when the list deletes it.
class RefreshTaskRegistration::ListedTask final : public TTask
{
public:
    ListedTask(std::unique_ptr<TTask> task, ListedTask*& slot)
        : mTask(std::move(task)), mSlot(&slot)
    {
    }
    ~ListedTask() override
    {
        if (mSlot != nullptr)
            *mSlot = nullptr;
    }
    ListedTask(const ListedTask&) = delete;
    ListedTask& operator=(const ListedTask&) = delete;

    bool Ready(TTaskPass pass) override { return mTask->Ready(pass); }
    int TimeUntilDue() const override { return mTask->TimeUntilDue(); }
    bool DoTask() override { return mTask->DoTask(); }
    void Forget() { mSlot = nullptr; }

private:
    std::unique_ptr<TTask> mTask;
    ListedTask** mSlot;
};

RefreshTaskRegistration::RefreshTaskRegistration(std::unique_ptr<TTask> task)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr) {
        mKept = std::move(task);
        return;
    }
    auto listed = std::make_unique<ListedTask>(std::move(task), mListed);
    mListed = listed.get();
    platform->AddRefreshTask(std::move(listed));
}

RefreshTaskRegistration::~RefreshTaskRegistration()
{
    if (mListed == nullptr)
        return;
    mListed->Forget();
    // The list that holds the entry is the running platform's: a platform deletes its
    // tasks when it ends, which clears mListed.
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->RemoveRefreshTask(mListed);
}

} // namespace YOLT::Core
