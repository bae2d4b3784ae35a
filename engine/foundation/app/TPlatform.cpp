/*
 * Implements the platform facade over TPlatformData. The constructor registers the one instance,
 * installs the setting-write and host-bridge hooks, seeds the generator and loads settings, data
 * folders, path-map options and string tables. The destructor tears the engine parts down in a
 * fixed order and removes the hooks. Most other methods forward to the data, its pump, window,
 * display or video system. Text sent to or read from the window system (title, clipboard) is
 * converted between Latin-1 and UTF-8 unless UTF-8 mode is on. The file-level instance pointer is
 * read by the static and free functions and by the setting hook, which all check it for null.
 */
#include "engine/foundation/app/TPlatform.h"

#include "engine/foundation/app/MachineId.h"
#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/foundation/core/CreateGuid.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/core/TCommandLine.h"
#include "engine/foundation/core/TTaskList.h"
#include "engine/foundation/core/WebLink.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/host/TGameState.h"
#include "engine/foundation/host/TMsnZylomHandler.h"
#include "engine/foundation/seams/TEngineSeams.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "engine/platform/TEventSource.h"
#include "engine/platform/TNativeWindow.h"
#include "engine/platform/TProcessLauncher.h"
#include "engine/platform/TVideoSystem.h"

#include <cstdlib>
#include <cstring>

namespace {

// Set first in the constructor, so LocalText and the setting hook see the facade during start-up;
// cleared in the destructor before the data is released.
TPlatform* sInstance = nullptr;

// 8-bit text is Latin-1 here; the window system speaks UTF-8.
std::string Latin1ToUtf8(const TString& text)
{
    std::string utf8;
    for (int i = 0; i < text.Length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.CharAt(i));
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // Each byte from 0x80 up becomes two bytes; e.g. 0xE9 gives 0xC0|3 = 0xC3, then
            // 0x80|0x29 = 0xA9.
            utf8 += static_cast<char>(0xc0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return utf8;
}

// UTF-8 to Latin-1; characters beyond Latin-1 become "?".
TString Utf8ToLatin1(const std::string& utf8)
{
    TString text;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // and any other lead takes 4.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        // A sequence cut off by the end of the text stops the conversion, and that partial tail is
        // dropped.
        if (i + length > utf8.size())
            break;
        // The mask keeps the lead's payload bits: 0x7f>>2 = 0x1f for two bytes, 0x0f for three,
        // 0x07 for four. E.g. C3 A9 gives 0xC3&0x1f = 3, then (3<<6)|0x29 = 0xE9.
        uint32_t codepoint = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        i += length;
        const char latin1 = static_cast<char>(codepoint <= 0xff ? codepoint : '?');
        text += TString(&latin1, 1);
    }
    return text;
}

// What the web-site host bridge needs of the platform while the facade exists.
THostBridgeHooks MakeHostBridgeHooks(TPlatformData& data)
{
    THostBridgeHooks hooks;
    // While the host pauses, the engine's cursor is hidden and the system cursor shown; the
    // reverse happens on resume.
    hooks.pauseCursor = [&data](bool paused) {
        data.ShowMouse(!paused);
        data.GetVideoSystem().ShowSystemCursor(paused);
    };
    hooks.releaseMouseCapture = [&data] {
        if (TNativeWindow* window = data.GetMainWindow())
            window->CaptureMouse(false);
    };
    return hooks;
}

// Forwards each written setting to the platform data; it does nothing while no facade exists.
void OnSettingWritten(const TString& name, const TString& value)
{
    if (sInstance != nullptr)
        sInstance->GetData().OnSettingChanged(name, value);
}

} // namespace

TPlatform::TPlatform(std::unique_ptr<TPlatformData> data)
{
    sInstance = this;
    mRefreshTasks = std::make_unique<TTaskList>();
    SetConfig("memorymax", "100000000");
    SetConfig("texturememorymax", "100000000");
    // Records utf8mode as it stood before the settings file is read further down.
    SetConfig("utf8modeinit", GetConfig("utf8mode", ""));
    mData = std::move(data);
    // Installed only after mData is set, because OnSettingWritten reaches the data through the
    // instance; the SetConfig calls above run before this point.
    SetSettingWriteHook(OnSettingWritten);
    TMsnZylomHandler::SetHooks(MakeHostBridgeHooks(*mData));
    TGameState::SetFacadePresent(true);
    // Needs mData, so it comes after the move.
    SeedRandom();
    if (TWindowManagerSeam* windowManager = mData->GetWindowManager())
        windowManager->AttachScript(TEngineSeams::CreateWindowScript());
    SetConfig("computerid", GetMachineId());
    LoadSettingsFile();
    // Must come before LoadStringTables, which enumerates the "user:" and "common:" folders set
    // here.
    SetDataFolders(mData->GetUserFolder(), mData->GetCommonFolder(), mData->GetDesktopFolder());
    // Only the exact value "1" means hosted here; "2" or " 1" still scan the data folders.
    TPathMap::Get().SetEmbedded(GetConfig("activex", "") == TString("1"));
    TPathMap::Get().SetFirstPeek(IsEnabled("firstpeek"));
    LoadFinalList();
    LoadStringTables();
    mData->PublishBuildTag();
    TraceLog("%s, version %s.", mData->GetProductName().CStr(), mData->GetVersion().CStr());
    SetConfig("gamename", mData->GetProductName());
    SetConfig("version", mData->GetVersion());
}

TPlatform::~TPlatform()
{
    TraceLog("shutdown: window manager");
    // The window manager goes first, then the main task list, while sound and renderer still
    // exist.
    mData->TakeWindowManager().reset();
    mData->GetTaskList().DeleteAll();
    TraceLog("shutdown: sound manager");
    // Reset while the event source inside mData is still alive, since the sound manager's wake
    // callback holds a reference to it (InitSound).
    mData->TakeSoundManager().reset();
    mData->TakeVectorDraw().reset();
    TraceLog("shutdown: renderer and display");
    mData->TakeRenderer().reset();
    // Cleared and the hook removed before mData is released, so ClearSettings below never forwards
    // to freed data.
    sInstance = nullptr;
    SetSettingWriteHook(nullptr);
    TMsnZylomHandler::SetHooks(THostBridgeHooks());
    TraceLog("shutdown: game state, string table, platform");
    TGameState::Destroy();
    TGameState::SetFacadePresent(false);
    mData->DeleteStringTableAndAssets();
    mData.reset();
    ClearSettings();
    TPathMap::Get().Clear();
    mRefreshTasks.reset();
}

TPlatform* TPlatform::GetInstance()
{
    return sInstance;
}

// Four words for the platform generator, each from three calls of the C library's rand.
void TPlatform::SeedRandom()
{
    uint32_t words[4];
    for (uint32_t& word : words) {
        const uint32_t a = static_cast<uint32_t>(std::rand());
        const uint32_t b = static_cast<uint32_t>(std::rand());
        const uint32_t c = static_cast<uint32_t>(std::rand());
        // Computed in 32-bit unsigned arithmetic, wrapping modulo 2^32; e.g. a=1, b=2, c=16 gives
        // 8*2 + 2 = 18.
        word = (a * 8u) * b + (c >> 3);
    }
    mData->GetRandom().SeedByArray(words, 4);
}

// "::assets/settings.xml": each child element of "settings" is a key and its text the
// value, in document order. A missing file is no error.
void TPlatform::LoadSettingsFile()
{
    TXmlNode root;
    if (!root.LoadFile("::assets/settings.xml"))
        return;
    TXmlNode* settings = root.FindChild("settings");
    if (settings == nullptr)
        return;
    settings->ResetChildIterator();
    TString name;
    TXmlNode* child = nullptr;
    while (settings->NextChild(name, child))
        SetConfig(child->GetName(), child->GetText());
}

// "strings.xml", then every "string*.xml" of the user and then the common folder.
void TPlatform::LoadStringTables()
{
    TStringTable& table = mData->GetStringTable();
    // Labels are switched to translation only when the base table loads.
    if (table.LoadReplacing("strings.xml")) {
        if (TWindowManagerSeam* windowManager = mData->GetWindowManager())
            windowManager->SetTranslateLabels(true);
    }
    for (const char* prefix : {"user:", "common:"}) {
        const int prefixLength = static_cast<int>(std::strlen(prefix));
        TString cursor;
        while (EnumeratePathMap(prefix, cursor, false)) {
            // The name must begin with "string" right after the prefix, and ".xml" may appear
            // anywhere; e.g. with "user:" (5 characters), "user:strings_de.xml" finds "string" at
            // 5 and loads.
            if (cursor.Find("string") == prefixLength && cursor.Find(".xml") >= 0)
                table.Load(cursor);
        }
    }
}

TWindowManagerSeam* TPlatform::GetWindowManager()
{
    return mData->GetWindowManager();
}

TStringTable& TPlatform::GetStringTable()
{
    return mData->GetStringTable();
}

TString TPlatform::LocalText(const TString& key)
{
    // Without a facade the key comes back unchanged.
    return sInstance != nullptr ? sInstance->GetStringTable().GetString(key) : key;
}

TString TPlatform::LocalTextWith(const TString& key, const std::vector<TString>& arguments)
{
    if (sInstance == nullptr)
        return key;
    // Arguments beyond kMaxArguments are ignored; e.g. with a limit of five, seven arguments pass
    // five.
    const int count = arguments.size() < size_t(TStringTable::kMaxArguments)
                          ? int(arguments.size())
                          : TStringTable::kMaxArguments;
    return sInstance->GetStringTable().Substitute(key, count, arguments.data());
}

TAssetManager& TPlatform::GetAssetManager()
{
    return mData->GetAssetManager();
}

TSoundManagerSeam* TPlatform::GetSoundManager()
{
    return mData->GetSoundManager();
}

bool TPlatform::InitSound()
{
    // The sound manager is created on the first call only; later calls just rerun Init.
    if (!mData->GetSoundManager()) {
        mData->SetSoundManager(TEngineSeams::CreateSoundManager());
        // The window system outlives the sound manager (see the destructor).
        if (TSoundManagerSeam* sound = mData->GetSoundManager();
            sound && mData->HasWindowSystem()) {
            TEventSource& events = mData->GetEventSource();
            // The wake ends the pump's wait for input, so sound notifications are served without
            // waiting for other input.
            sound->SetNotificationWake([&events] { events.Wake(); });
        }
    }
    TSoundManagerSeam* sound = mData->GetSoundManager();
    // Init runs on every call, not only the first.
    return sound != nullptr && sound->Init();
}

TRendererSeam* TPlatform::CreateRenderer()
{
    if (!mData->GetRenderer())
        mData->SetRenderer(TEngineSeams::CreateRenderer());
    return mData->GetRenderer();
}

TRendererSeam* TPlatform::GetRenderer()
{
    return mData->GetRenderer();
}

TTaskList& TPlatform::GetTaskList()
{
    return mData->GetTaskList();
}

void TPlatform::AddTask(std::unique_ptr<TTask> task)
{
    mData->GetTaskList().AddTask(std::move(task));
}

std::unique_ptr<TTask> TPlatform::RemoveTask(TTask* task)
{
    return mData->GetTaskList().RemoveTask(task);
}

void TPlatform::AddRefreshTask(std::unique_ptr<TTask> task)
{
    mRefreshTasks->AddTask(std::move(task));
}

std::unique_ptr<TTask> TPlatform::RemoveRefreshTask(TTask* task)
{
    return mRefreshTasks->RemoveTask(task);
}

void TPlatform::RunRefreshTasks()
{
    // Runs only the every-turn pass of the refresh list.
    mRefreshTasks->RunAll(kPassEveryTurn);
}

uint32_t TPlatform::GetTimer()
{
    return mData->GetTimer();
}

void TPlatform::Sleep(int milliseconds)
{
    mData->Sleep(milliseconds);
}

void TPlatform::PostQuitMessage(int)
{
    // The exit code is not used; the pump only learns that a quit was posted.
    mData->GetPump().PostQuit();
}

bool TPlatform::IsQuitPending()
{
    return mData->GetPump().IsQuitPending();
}

uint32_t TPlatform::Random()
{
    return mData->GetRandom().NextUInt32();
}

void TPlatform::GetEvent(TEvent& event)
{
    mData->GetPump().GetEvent(event);
}

bool TPlatform::CreateMainWindow()
{
    return mData->CreateMainWindow();
}

void TPlatform::ShowMainWindow()
{
    if (TNativeWindow* window = mData->GetMainWindow())
        window->Show();
}

bool TPlatform::IsActive()
{
    TNativeWindow* window = mData->GetMainWindow();
    return window != nullptr && window->HasInputFocus();
}

bool TPlatform::IsFullScreen()
{
    return mData->IsFullScreen();
}

void TPlatform::ShowMouse(bool show)
{
    mData->ShowMouse(show);
}

bool TPlatform::IsPresentDone()
{
    TDisplaySeam* display = mData->GetDisplay();
    // No display counts as done, so callers waiting on present do not block.
    return display == nullptr || display->IsPresentDone();
}

void TPlatform::OutOfVideoMemory()
{
    if (TDisplaySeam* display = mData->GetDisplay())
        display->OutOfVideoMemory();
}

void TPlatform::SetWindowTitle(const TString& title)
{
    TNativeWindow* window = mData->GetMainWindow();
    if (window == nullptr)
        return;
    // In UTF-8 mode the bytes pass unchanged; otherwise they are converted from Latin-1.
    window->SetTitle(mData->IsUtf8ModeOn() ? std::string(title.CStr()) : Latin1ToUtf8(title));
}

void TPlatform::SetDisplay(int width, int height, bool fullScreen)
{
    TWindowManagerSeam* windowManager = mData->GetWindowManager();
    // The root screen is made only while the window manager has no root window, so later calls
    // skip it.
    if (windowManager != nullptr && !windowManager->HasRootWindow())
        windowManager->CreateRootScreen(width, height);
    mData->SetDisplay(width, height, fullScreen);
    if (TRendererSeam* renderer = mData->GetRenderer()) {
        // Pop then push replaces the clip with the full display; e.g. 800x600 gives 0, 0, 800,
        // 600.
        renderer->PopClipRect();
        renderer->PushClipRect(0, 0, width, height);
    }
}

void TPlatform::SetMouseImage(std::shared_ptr<TTexture> image, int hotX, int hotY, bool temporary)
{
    mData->SetMouseImage(std::move(image), hotX, hotY, temporary);
}

void TPlatform::OpenURL(const TString& url)
{
    // Anything that is not a web address is rejected before anything is launched.
    if (!IsWebLink(url)) {
        TraceLog("link: \"%s\" is no http:// or https:// address with a host; not opened",
                 url.CStr());
        return;
    }
    if (!mData->IsHosted()) {
        // When not hosted, the video system opens the link.
        mData->GetVideoSystem().OpenUrl(url.CStr());
        return;
    }
    const TString line = TCommandLine::GetCurrent();
    TString program = TCommandLine::GetHostProgram(line);
    // Falls back to xdg-open when the command line has no "-host=" or the host program is empty.
    if (!TCommandLine::Has(line, "-host=") || program.Length() == 0)
        program = "xdg-open";
    TProcessLauncher::Start({program.CStr(), url.CStr()});
}

bool TPlatform::StringToClipboard(const TString& text)
{
    const std::string utf8 = mData->IsUtf8ModeOn() ? std::string(text.CStr()) : Latin1ToUtf8(text);
    return mData->GetVideoSystem().SetClipboardText(utf8);
}

TString TPlatform::GetClipboardText()
{
    const std::string utf8 = mData->GetVideoSystem().GetClipboardText();
    // Outside UTF-8 mode, characters beyond Latin-1 arrive as "?".
    return mData->IsUtf8ModeOn() ? TString(utf8.c_str()) : Utf8ToLatin1(utf8);
}

bool IsDisplayReady()
{
    TPlatform* platform = TPlatform::GetInstance();
    TDisplaySeam* display = platform != nullptr ? platform->GetData().GetDisplay() : nullptr;
    // False when there is no facade or no display, as well as when the display's surfaces are not
    // valid.
    return display != nullptr && display->IsValid();
}

void MakeUniqueId(uint8_t id[16])
{
    CreateGuid(id);
}

void SetDataFolders(const TString& user, const TString& common, const TString& desktop)
{
    TPathMap::Get().SetDataFolders(user, common, desktop);
}
