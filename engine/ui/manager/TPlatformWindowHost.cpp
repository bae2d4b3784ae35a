/*
 * Implements the window manager's host by forwarding each call to the platform facade, which every
 * method looks up anew because the manager can be made before the facade exists. When there is no
 * facade, each method falls back to a harmless answer instead: 0, false, null, an empty string or
 * a placeholder.
 */
#include "engine/ui/manager/TPlatformWindowHost.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TCommandLine.h"
#include "engine/foundation/core/TTaskList.h"
#include "engine/foundation/xml/TStringTable.h"

TPlatformWindowHost::TPlatformWindowHost() : mPqSwitch(::HasPqSwitch()) {}

uint32_t TPlatformWindowHost::GetTimer()
{
    TPlatform* platform = TPlatform::GetInstance();
    // The platform's clock starts at 0 with the facade; it is 0 before.
    return platform != nullptr ? platform->GetTimer() : 0;
}

bool TPlatformWindowHost::IsActive()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->IsActive();
}

bool TPlatformWindowHost::IsFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->IsFullScreen();
}

bool TPlatformWindowHost::IsPresentDone()
{
    TPlatform* platform = TPlatform::GetInstance();
    // Without a facade the present counts as done, so TWindowManager::IsFrameDue does not hold
    // frames back waiting for one.
    return platform == nullptr || platform->IsPresentDone();
}

bool TPlatformWindowHost::IsHosted()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->GetData().IsHosted();
}

void TPlatformWindowHost::PostQuitMessage(int exitCode)
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->PostQuitMessage(exitCode);
}

void TPlatformWindowHost::RunMainTasks(TTaskPass pass)
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->GetTaskList().RunAll(pass);
}

// Without a facade the task comes back to the caller, which keeps owning it (the manager stores it
// as its own task); null means the facade took it.
std::unique_ptr<TTask> TPlatformWindowHost::AddMainTask(std::unique_ptr<TTask> task)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr)
        return task;
    platform->AddTask(std::move(task));
    return nullptr;
}

bool TPlatformWindowHost::IsDisplayReady()
{
    return ::IsDisplayReady();
}

TAssetManager* TPlatformWindowHost::GetAssetManager()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? &platform->GetAssetManager() : nullptr;
}

TString TPlatformWindowHost::GetString(const TString& label, const TStringArguments& arguments)
{
    TPlatform* platform = TPlatform::GetInstance();
    // Without a string table the label is shown as a fixed "#####" placeholder rather than
    // untranslated.
    if (platform == nullptr)
        return TString("#####");
    // The arguments go to the table as a count and a pointer to their first element, so an empty
    // list passes a count of 0.
    return platform->GetStringTable().Substitute(label, static_cast<int>(arguments.size()),
                                                 arguments.data());
}

TString TPlatformWindowHost::GetClipboardText()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetClipboardText() : TString();
}

bool TPlatformWindowHost::SetClipboardText(const TString& text)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->StringToClipboard(text);
}

void TPlatformWindowHost::OpenURL(const TString& url)
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->OpenURL(url);
    else
        TraceLog("ui: no platform to open %s", url.CStr());
}
