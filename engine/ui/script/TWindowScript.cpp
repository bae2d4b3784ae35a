/*
 * Builds and drives the window script's Lua state: the constructor publishes the bindings and the
 * engine's window types, makes the message metatable and runs the library; the parent stack
 * decides where new windows go; messages from the window manager reach the dialog coroutine.
 * DeliverMessage, DeliverClosure, EndMovie and Animate all resume the coroutine through
 * ResumeDialog and CheckResume. They share mWaiting, mWaitCount and mReportedDead, which
 * HandleGetMessage sets just before it yields. While the coroutine does not wait there, messages
 * go to Lua queues instead, or a command runs at once.
 */
#include "engine/ui/script/TWindowScript.h"

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/TEmbeddedScript.h"
#include "engine/script/TGameStateBinding.h"
#include "engine/script/TLuaFunction.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScriptCode.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/message/MessageUserdata.h"
#include "engine/ui/message/TLuaMessageWrapper.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/script/TLuaWindowStyle.h"
#include "engine/ui/script/TWindowScriptBinding.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TFlashMovie.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TSlider.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/widgets/TTextEdit.h"
#include "engine/ui/widgets/TXSellWindow.h"
#include "engine/ui/window/TLayeredWindow.h"

#include <algorithm>

// The window script library, from screeninit.lua.
extern const TEmbeddedScript kScreenInitScript;

namespace {

// Each queue text runs after QueueInScript has set its global, and then clears that global, so the
// queued value is left only in the queue table.
constexpr const char* kQueueMessageText =
    "table.insert(gMessageQueue,gMessageToQueue); gMessageToQueue=nil;";
constexpr const char* kQueueCommandText =
    "table.insert(gCommandQueue,gMessageCommand); gMessageCommand=nil;";
// The type name fills all three slots. For "Button" this defines Button(table), which calls
// Creating('Button', table), stores table.typename = 'Button' and returns a function that runs
// DoWindow(table).
constexpr const char* kCreatorText =
    "function %s( table )\tCreating( '%s', table );\ttable.typename='%s';\n"
    "\treturn function() DoWindow( table ) end end;";

// The value is pushed first because TScriptGate::SetGlobal is handed the value on top of the
// stack.
void SetGlobalNumber(lua_State* L, const char* name, double value)
{
    lua_pushnumber(L, value);
    TScriptGate::SetGlobal(L, name);
}

} // namespace

TWindowScript::TWindowScript(lua_State* L, TAssetManager* codeCache) : TScript(L)
{
    // The loader is registered even when the state turns out invalid; mOwnsCodeLoader is what
    // makes the destructor take it away again.
    if (codeCache != nullptr) {
        RegisterScriptCodeLoader(codeCache);
        mOwnsCodeLoader = true;
    }
    // An invalid state gets nothing published and no library run; the object still exists, and
    // RegisterWindowType then only records C++ creators.
    if (!IsValid())
        return;
    lua_State* state = GetState();
    LuaStackGuard guard(state);
    // The library runs last, so the bound functions, the creator functions and the metatable
    // already exist while it runs.
    PublishWindowScript(state, *this, mLifeline);
    PublishGameState(state);
    RegisterEngineWindowTypes();
    RegisterMessageMetatable(state);
    RunLibrary();
}

TWindowScript::~TWindowScript()
{
    // The movie is stopped while the script is still whole; the loader is only removed when this
    // script registered it.
    StopMovie();
    mTypes.clear();
    mParents.clear();
    if (mOwnsCodeLoader)
        TAssetMap::RegisterLoader("lua", {});
}

void TWindowScript::RegisterEngineWindowTypes()
{
    // Each registration also runs a creator text in the state, so these run after the bindings are
    // published.
    RegisterWindowType("Slider", &TSlider::Create);
    RegisterWindowType("Bitmap", &TImage::Create);
    RegisterWindowType("Button", &TButton::Create);
    RegisterWindowType("Text", &TText::Create);
    RegisterWindowType("TextEdit", &TTextEdit::Create);
    RegisterWindowType("Window", &TWindow::Create);
    RegisterWindowType("XSellWindow", &TXSellWindow::Create);
}

void TWindowScript::RunLibrary()
{
    lua_State* L = GetState();
    LuaStackGuard guard(L);
    // A failed library is only logged; the constructor carries on with a state that lacks the
    // library's functions.
    if (kScreenInitScript.Run(L) != 0)
        TraceLog("ui: window script: the library %s did not run", kScreenInitScript.mChunkName);
}

// ---- the parent stack ----

TWindow* TWindowScript::GetCurrentWindow() const
{
    // A blanked top answers null as well, so callers cannot tell a blank top from an empty stack.
    return mParents.empty() ? nullptr : mParents.back();
}

void TWindowScript::ResetParentStack(TWindow* window)
{
    mParents.clear();
    // A null window leaves the stack empty, and everything that needs a current window then does
    // nothing.
    if (window != nullptr)
        mParents.push_back(window);
}

void TWindowScript::PushParent(TWindow* window)
{
    mParents.push_back(window);
}

void TWindowScript::PopParent()
{
    PopWindow();
}

void TWindowScript::PopWindow()
{
    // The last entry is never popped: with [modal, A, B], two pops leave [modal], and a third pop
    // leaves it unchanged.
    if (mParents.size() > 1)
        mParents.pop_back();
}

// Blanked rather than removed, so that the pushes and pops of the scripts still pair.
void TWindowScript::ForgetParent(TWindow* window)
{
    if (window == nullptr)
        return;
    // The window and every entry below it in the tree become null, but the length stays the same.
    // Forgetting A in [modal, A, B] gives [modal, null, null], and two later PopWindow calls still
    // return to modal.
    for (TWindow*& entry : mParents) {
        if (entry == window || window->IsAncestorOf(entry))
            entry = nullptr;
    }
}

// ---- window types and creation ----

void TWindowScript::RegisterWindowType(const TString& typeName, TWindowCreator creator)
{
    // Without a valid state only the C++ creator is recorded, and no Lua creator function is
    // defined.
    if (IsValid()) {
        const char* name = typeName.CStr();
        const TString text = TString::Printf(kCreatorText, name, name, name);
        LuaStackGuard guard(GetState());
        TScriptGate::DoString(GetState(), text.CStr());
    }
    // Plain assignment, so a second registration of a name replaces the first creator.
    mTypes[typeName] = creator;
}

bool TWindowScript::CreateWindowFromTable(TLuaTable& table, lua_State* builder)
{
    TLuaWindowStyle style(*this, table);
    // A table without typename looks up "", which is unknown unless a type was registered under
    // that name.
    const TString typeName = style.GetString("typename", "");
    const auto found = mTypes.find(typeName);
    // A registered but null creator is treated as an unknown type.
    if (found == mTypes.end() || found->second == nullptr) {
        TraceLog(kNoWindowTypeLog, typeName.CStr());
        return false;
    }
    // The current window is checked before the creator runs, so no window is made only to be
    // thrown away.
    if (GetCurrentWindow() == nullptr) {
        TraceLog("ui: window script: no current window to put a %s into", typeName.CStr());
        return false;
    }
    std::unique_ptr<TWindow> window = found->second();
    if (!window) {
        TraceLog("ui: window script: the creator of %s made no window", typeName.CStr());
        return false;
    }
    return CreateWindowFromTable(std::move(window), table, builder);
}

bool TWindowScript::CreateWindowFromTable(std::unique_ptr<TWindow> window, TLuaTable& table,
                                          lua_State* builder)
{
    TWindow* parent = GetCurrentWindow();
    if (parent == nullptr || !window) {
        TraceLog("ui: window script: no current window to put a new window into");
        return false;
    }
    TWindow* created = window.get();
    // AdoptChild gives the window back when it refuses it; the window is then deleted as refused
    // leaves scope, and created is only read for the log line before that.
    if (const std::unique_ptr<TWindow> refused = parent->AdoptChild(std::move(window), true)) {
        TraceLog("ui: window script: a %s refused to join %s", created->GetClassName(),
                 parent->GetName().CStr());
        return false;
    }
    // Init runs after adoption, so the window already has its parent while it reads its style.
    TLuaWindowStyle style(*this, table, builder);
    created->Init(style);
    // The new window becomes current, so the dialog's next creations go inside it until PopWindow.
    mParents.push_back(created);
    if (IsValid()) {
        lua_State* L = GetState();
        LuaStackGuard guard(L);
        // These globals are overwritten on every creation, so they hold the size of the window
        // made last.
        SetGlobalNumber(L, "gDialogWidth", created->GetWidth());
        SetGlobalNumber(L, "gDialogHeight", created->GetHeight());
    }
    return true;
}

int TWindowScript::GenericCreate(lua_State* L)
{
    // The stack is trimmed to the one argument (nil when none is given) before the table object is
    // made from the state.
    lua_settop(L, 1);
    TLuaTable table(L);
    lua_pushboolean(L, CreateWindowFromTable(table, L) ? 1 : 0);
    return 1;
}

void TWindowScript::PostCreate(TLuaTable* style, const TString&)
{
    TWindow* window = GetCurrentWindow();
    // Either a blanked or empty current window or a missing style is logged and ignored.
    if (window == nullptr || style == nullptr) {
        TraceLog("ui: window script: PostCreate without a current window");
        return;
    }
    TLuaWindowStyle view(*this, *style);
    window->PostChildrenInit(view);
}

// ---- the current window ----

void TWindowScript::SetWindowName(const TString& name)
{
    if (TWindow* window = GetCurrentWindow())
        window->SetName(name);
}

void TWindowScript::DoSelectLayer(int layer)
{
    if (auto* layered = KindCast<TLayeredWindow>(GetCurrentWindow()))
        layered->SelectLayer(layer);
}

void TWindowScript::RealSetFocus(const TString& name)
{
    TWindow* window = GetCurrentWindow();
    // With no current window or no child of that name, focus is still set, to null.
    TWindow* found = window != nullptr ? window->FindChild(name) : nullptr;
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(found);
}

void TWindowScript::DestroyWindow(const TString& name)
{
    TWindow* window = GetCurrentWindow();
    TWindow* found = window != nullptr ? window->FindChild(name) : nullptr;
    // A window without a parent, the root of the tree, is never removed.
    if (found == nullptr || found->GetParent() == nullptr)
        return;
    std::unique_ptr<TWindow> removed = found->GetParent()->RemoveChild(found);
    // With a manager, deletion is deferred to it. Without one, the window is deleted here, so its
    // own entry and its subtree's entries are blanked first and the parent stack never points at
    // freed windows.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->ScheduleDelete(std::move(removed));
    } else {
        ForgetParent(found);
        removed.reset();
    }
}

void TWindowScript::DoFitToChildren()
{
    if (TWindow* window = GetCurrentWindow())
        window->FitToChildren();
}

int TWindowScript::CreateCloseMessage(lua_State* L)
{
    TWindow* window = GetCurrentWindow();
    // Without a current window the message is named with an empty string.
    const TString name = window != nullptr ? window->GetIdString() : TString();
    PushMessageUserdata(L, std::make_unique<TMessage>(TMessage::kCloseWindow, name));
    return 1;
}

// ---- movies ----

bool TWindowScript::StartMovie(const TString& file, bool translate, bool allowInput)
{
    // An empty name answers false without touching a movie that is already playing.
    if (file.Length() == 0)
        return false;
    // Only one movie is kept, so the old one is stopped before the new one is made.
    StopMovie();
    mMovie = std::make_unique<TFlashMovie>(file);
    // A movie that fails to start is dropped, so GetMovie answers null afterwards.
    if (!mMovie->Start(false, translate, allowInput)) {
        mMovie.reset();
        return false;
    }
    return true;
}

bool TWindowScript::IsMoviePlaying()
{
    return mMovie && mMovie->IsPlaying();
}

void TWindowScript::StopMovie()
{
    if (!mMovie)
        return;
    mMovie->Stop();
    mMovie.reset();
}

void TWindowScript::EndMovie()
{
    if (!mMovie || !IsValid())
        return;
    StopMovie();
    // The movie is stopped in any case, but the coroutine is resumed only when it waits in
    // HandleGetMessage.
    if (!IsSuspended() || mWaiting != TWaiting::ForMessage)
        return;
    // The waiting coroutine sees no message, as after a time-out.
    lua_State* L = GetState();
    LuaStackGuard guard(L);
    CheckResume(ResumeDialog(0));
}

// ---- messages and the dialog coroutine ----

bool TWindowScript::SetTranslateLabels(bool translate)
{
    // The old value is returned so the caller can restore it afterwards.
    const bool previous = mTranslateLabels;
    mTranslateLabels = translate;
    return previous;
}

int TWindowScript::HandleGetMessage(lua_State* L)
{
    // Outside the dialog coroutine, or under a protected call or dofile, nothing can be
    // waited for; a wait that returned at once would leave loops spinning.
    if (lua_canyield(L) == 0)
        return luaL_error(L, "HandleGetMessage: cannot wait for messages here (only the "
                             "dialog coroutine can, and not inside pcall or dofile)");
    // HandleGetMessage(500) waits at most 500 ms; HandleGetMessage(nil) waits until the next turn;
    // HandleGetMessage() or any other argument count waits with no time-out at all (Stop).
    if (lua_gettop(L) == 1 && lua_isnumber(L, 1)) {
        Start(LuaBinding::ToInteger<int>(lua_tonumber(L, 1)), true, true, false);
    } else if (lua_gettop(L) == 1) {
        StartWithTurns();
    } else {
        Stop();
    }
    // All three are set before the yield. DeliverMessage and its peers test mWaiting. Clearing
    // mReportedDead lets a later failure be reported again, and the count tells ResumeDialog that
    // the coroutine came back here.
    mWaiting = TWaiting::ForMessage;
    mReportedDead = false;
    ++mWaitCount;
    // The stack is cleared so that the yield hands back exactly one value, gYieldResult.
    lua_settop(L, 0);
    TScriptGate::PushGlobal(L, "gYieldResult");
    return lua_yield(L, 1);
}

void TWindowScript::DeliverMessage(std::unique_ptr<TMessage> message,
                                   std::unique_ptr<TLuaFunction> function)
{
    if (!IsValid())
        return;
    lua_State* L = GetState();
    LuaStackGuard guard(L);
    // Not suspended means the coroutine is running or gone, so both values are queued for
    // WaitForMessage to drain.
    if (!IsSuspended()) {
        QueueInScript(std::move(message), std::move(function));
        return;
    }
    if (mWaiting != TWaiting::ForMessage) {
        // Suspended somewhere else: the command runs now, the message is not wanted.
        if (function)
            function->Call();
        return;
    }
    // A command arriving without a message gets a kLuaAction message with an empty name, so the
    // coroutine always receives a message first.
    if (message)
        PushMessageValue(std::move(message));
    else
        PushMessageUserdata(L, std::make_unique<TMessage>(TMessage::kLuaAction, ""));
    // One value for the message and one more for a command: resumed with 1 or 2 values.
    int count = 1;
    if (function) {
        function->Push(L);
        ++count;
    }
    CheckResume(ResumeDialog(count));
}

void TWindowScript::QueueInScript(std::unique_ptr<TMessage> message,
                                  std::unique_ptr<TLuaFunction> function)
{
    lua_State* L = GetState();
    // Message and command are queued separately, the message first, each through its own global.
    if (message) {
        PushMessageValue(std::move(message));
        TScriptGate::SetGlobal(L, "gMessageToQueue");
        DoLuaString(kQueueMessageText);
    }
    if (function) {
        function->Push(L);
        TScriptGate::SetGlobal(L, "gMessageCommand");
        DoLuaString(kQueueCommandText);
    }
}

void TWindowScript::PushMessageValue(std::unique_ptr<TMessage> message)
{
    lua_State* L = GetState();
    // A message a script posted on this same state is pushed back as the original script value.
    // Anything else, including a wrapper of a closed or different state, gets a new userdata that
    // owns it.
    if (message->IsKindOf(TLuaMessageWrapper::ClassId())) {
        const auto* wrapper = static_cast<const TLuaMessageWrapper*>(message.get());
        if (wrapper->IsStateOpen() && wrapper->GetState() == L) {
            wrapper->Push(L);
            return;
        }
    }
    PushMessageUserdata(L, std::move(message));
}

bool TWindowScript::DeliverClosure()
{
    // The closure is expected on top of the stack.
    lua_State* L = GetState();
    if (mWaiting != TWaiting::ForMessage) {
        // When refused, the closure is popped, so the caller's stack is as it was before the call.
        lua_pop(L, 1);
        return false;
    }
    // A nil is slid under the closure, giving the (nil, closure) pair the coroutine expects.
    lua_pushnil(L);
    lua_insert(L, -2);
    const int status = ResumeDialog(2);
    CheckResume(status);
    return status == 0;
}

bool TWindowScript::Animate()
{
    // A dialog flow that ended by itself is done, not resumed into an error.
    if (!IsSuspended()) {
        // Always answers true; only the stepping stops.
        Stop();
        return true;
    }
    // Resumes with no values, as a time-out does. Stepping stops when the resume failed or the
    // coroutine finished.
    const int status = ResumeDialog(0);
    CheckResume(status);
    if (status != 0 || !IsSuspended())
        Stop();
    return true;
}

int TWindowScript::ResumeDialog(int nargs)
{
    // The count is taken before the resume. If it is still, say, 4 afterwards, the coroutine
    // yielded somewhere other than HandleGetMessage.
    const int waits = mWaitCount;
    const int status = Resume(nargs);
    if (status == 0 && IsSuspended() && mWaitCount == waits && IsWithTurns())
        Start(0, true, true, false);
    return status;
}

void TWindowScript::CheckResume(int status)
{
    if (status == 0)
        return;
    // Any failure marks the coroutine Dead, so deliveries, closures and movie ends stop resuming
    // it. The loud line is written only once, until HandleGetMessage clears mReportedDead.
    mWaiting = TWaiting::Dead;
    if (mReportedDead)
        return;
    mReportedDead = true;
    TraceLog("ui: window script: dialog code failed and its coroutine has died; the "
             "dialogs no longer react, and messages collect in gMessageQueue");
}
