/*
 * Lays out a window script by running it in a fresh Lua state: first the engine's window library,
 * then the recorder, then one global per window type, then C functions for _GetString and
 * ReadFile, and last an __index on the globals. The recorder replaces window creation: each window
 * the script makes appends one tab-separated record to gFitWindows. After the script ends, even
 * with an error, Place turns those records into real TWindow objects under an 800 x 600 screen, so
 * the toolkit's own style rules give each window its screen rectangle. Run and RunText both clear
 * the windows and included files first, so one layout object holds one script's result at a time.
 */
#include "tools/contentcheck/WindowScriptLayout.h"

#include "engine/script/TEmbeddedScript.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/ui/window/TWindow.h"
#include "game/core/WindowClasses.h"
#include "tools/contentcheck/ContentFolder.h"
#include "tools/contentcheck/ImageSize.h"
#include "tools/contentcheck/RecordedStyle.h"
#include "tools/contentcheck/ScriptRunner.h"
#include "tools/support/InputLimits.h"
#include "tools/support/ToolFiles.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

// The engine's window library, as every window script state runs it first.
extern const TEmbeddedScript kScreenInitScript;

namespace {

// The global the recorder fills. It is read back as a string list after the script has run.
constexpr const char* kWindowList = "gFitWindows";
// MarkKey wraps a key between these two bytes. ReplaceKeys in the header searches for the same
// '\x01' and '\x02' literals, so both pairs must stay equal.
constexpr char kKeyOpen = '\x01';
constexpr char kKeyClose = '\x02';

// The window types the engine registers itself (the game's come from its class list).
constexpr const char* kEngineTypes[] = {"Slider",   "Bitmap", "Button",     "Text",
                                        "TextEdit", "Window", "XSellWindow"};
// The types whose picture gives them their size when the script gives none.
constexpr const char* kPictureTypes[] = {"Bitmap", "YoltBitmap", "Button", "YoltButton"};

// Run after the library: the windows are recorded instead of made, one line each with
// tab-separated fields (index, parent index or 0, then the style as the window reads it,
// through the default styles, and last the numbers the script gives the window itself),
// and the dialog flow does nothing.
constexpr const char* kRecorder = R"(
gFitWindows = {}
local fitParents = {}
local function Field(value)
    if type(value) == "number" or type(value) == "string" then
        return tostring(value)
    end
    return ""
end
function GenericCreate(t)
    local index = table.getn(gFitWindows) + 1
    local font = GetTag(t, "font")
    local face, size = "", ""
    if type(font) == "table" then
        face, size = Field(font[1]), Field(font[2])
    elseif type(font) == "string" then
        face = font
    end
    local flags = GetTag(t, "flags")
    if flags == nil then
        flags = GetTag(t, "defflags")
    end
    local picture = GetTag(t, "image")
    local graphics = GetTag(t, "graphics")
    if type(graphics) == "table" then
        picture = graphics[1]
    end
    local numbers = ""
    for key, value in pairs(t) do
        if type(key) == "string" and type(value) == "number" then
            numbers = numbers .. key .. "=" .. tostring(value) .. ";"
        end
    end
    local fields = { index, fitParents[table.getn(fitParents)] or 0, t.typename,
                     GetTag(t, "name"), GetTag(t, "x"), GetTag(t, "y"), GetTag(t, "w"),
                     GetTag(t, "h"), GetTag(t, "align"), GetTag(t, "label"), face, size, flags,
                     GetTag(t, "padding"), picture, numbers }
    local line = Field(fields[1])
    for i = 2, 16 do
        line = line .. "\t" .. Field(fields[i])
    end
    table.insert(gFitWindows, line)
    table.insert(fitParents, index)
    return true
end
function PopWindow()
    table.remove(fitParents)
end
function DoModal(file) end
function DoMainWindow(file) end
function SwapToModal(file) end
function DisplayDialog(t) end
function DisplaySplash(movie, image, ms) end
function WaitForMessage() end
function Pause(ms, anyKey) end
function FlushMessages() end
)";

// GetString(label, ...): the key, marked.
int GetStringStandIn(lua_State* L)
{
    // lua_tostring gives null for anything but a string or number, which becomes an empty key. A
    // text joined from several such results keeps each key where MarkedKeys can find it.
    const char* key = lua_tostring(L, 1);
    const std::string marked = WindowScriptLayout::MarkKey(key != nullptr ? key : "");
    lua_pushlstring(L, marked.data(), marked.size());
    return 1;
}

// A function of the game's: gives 0, which a script can count, compare and print.
int DoNothing(lua_State* L)
{
    // A number, not nil, so arithmetic, comparisons and concatenation on the result do not raise
    // errors.
    lua_pushnumber(L, 0);
    return 1;
}

// The globals' __index: a name that reads as a function of the game's (a capital first
// letter or "_") does nothing; anything else is missing, as usual.
int MissingGlobal(lua_State* L)
{
    // Index 2 is the key being read. For example, "Foo" and "_x" give DoNothing, while "foo" gives
    // nil, so lowercase typos still fail as usual.
    const char* name = lua_tostring(L, 2);
    if (name != nullptr && (std::isupper(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        lua_pushcfunction(L, &DoNothing);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

// Reached through a light userdata upvalue of the ReadFile closure. It lives on RunText's stack,
// so ReadFile may only run while RunText is running.
struct TReadFileContext
{
    const ContentFolder* folder;
    std::set<std::string>* included;
};

// ReadFile(file): runs a script of the folder in this state; its error is the caller's.
int ReadFileStandIn(lua_State* L)
{
    auto* context = static_cast<TReadFileContext*>(lua_touserdata(L, lua_upvalueindex(1)));
    const char* name = lua_tostring(L, 1);
    if (name == nullptr)
        return luaL_error(L, "ReadFile needs a file name");
    const std::string file = name;
    std::string text;
    std::string reason;
    if (!context->folder->Has(file) ||
        !ReadWholeFile(context->folder->Root() + "/" + file, kMaxScriptBytes, text, reason))
        return luaL_error(L, "ReadFile: no file %s", name);
    // Recorded before the file is compiled or run, so a file that fails still counts as included.
    context->included->insert(file);
    // The "@" prefix makes Lua's error messages name the file itself.
    const std::string chunk = "@" + file;
    if (luaL_loadbuffer(L, text.data(), text.size(), chunk.c_str()) != 0)
        return lua_error(L);
    // Unprotected: a compile or runtime error in the read file unwinds into the calling script's
    // run and fails it.
    lua_call(L, 0, 0);
    return 0;
}

void SetGlobalFunction(lua_State* L, const char* name, lua_CFunction function)
{
    lua_pushstring(L, name);
    lua_pushcfunction(L, function);
    lua_settable(L, LUA_GLOBALSINDEX);
}

// The typename set here is what the recorder writes as each record's third field, so every record
// names its window type.
bool DefineType(lua_State* L, const std::string& name, std::string& error)
{
    const std::string text = "function " + name + "(t) t.typename = '" + name +
                             "' return function() DoWindow(t) end end";
    return ScriptRunner::Run(L, text, "the window type " + name, 0, error);
}

bool IsPictureType(const std::string& type)
{
    for (const char* picture : kPictureTypes) {
        if (type == picture)
            return true;
    }
    return false;
}

// getline yields an empty field between two tabs ("a\t\tb" gives "a", "", "b") but drops a
// trailing one. The check below restores it, so "1\t0\t" gives three fields.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// The whole text must be a number: "12px" and "" fail, and "7.5" gives 7.5.
bool ReadNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// The cast truncates toward zero: "12.7" gives 12, and "-0.5" gives 0.
int ReadInt(const std::string& text, int fallback)
{
    double value = 0.0;
    return ReadNumber(text, value) ? static_cast<int>(value) : fallback;
}

// The "key=value;" pairs of the recorder's numbers field.
void ReadNumbers(const std::string& field, std::map<std::string, int>& numbers)
{
    // Pairs without "=", or whose value is not wholly a number, are skipped. A repeated key keeps
    // its last value.
    std::istringstream in(field);
    std::string pair;
    while (std::getline(in, pair, ';')) {
        const size_t equals = pair.find('=');
        double value = 0.0;
        if (equals != std::string::npos && ReadNumber(pair.substr(equals + 1), value))
            numbers[pair.substr(0, equals)] = static_cast<int>(value);
    }
}

} // namespace

WindowScriptLayout::WindowScriptLayout(const ContentFolder& folder) : mFolder(folder) {}

// MarkKey("ok") gives four characters: the open byte, "ok" and the close byte.
std::string WindowScriptLayout::MarkKey(const std::string& key)
{
    return std::string(1, kKeyOpen) + key + kKeyClose;
}

// The replacement text is thrown away, and only the keys are kept. An open byte with no close byte
// after it ends the scan without yielding a key.
std::vector<std::string> WindowScriptLayout::MarkedKeys(const std::string& text)
{
    std::vector<std::string> keys;
    ReplaceKeys(text, [&keys](const std::string& key) {
        keys.push_back(key);
        return std::string();
    });
    return keys;
}

bool WindowScriptLayout::Run(const std::string& file, std::string& error)
{
    mWindows.clear();
    mIncluded.clear();
    std::string text;
    if (!mFolder.Has(file) ||
        !ReadWholeFile(mFolder.Root() + "/" + file, kMaxScriptBytes, text, error)) {
        // A file the folder does not have leaves error empty, which gives just "cannot be read". A
        // failed read adds its reason.
        error = "cannot be read" + (error.empty() ? std::string() : ": " + error);
        return false;
    }
    return RunText(text, file, error);
}

bool WindowScriptLayout::RunText(const std::string& text, const std::string& chunkName,
                                 std::string& error)
{
    mWindows.clear();
    mIncluded.clear();
    ScriptRunner::TState state = ScriptRunner::OpenState();
    lua_State* L = state.get();
    if (L == nullptr) {
        error = "cannot open an interpreter state";
        return false;
    }
    // The recorder runs after the library, so its GenericCreate, PopWindow and dialog functions
    // replace any that the library defined under the same names.
    if (!ScriptRunner::Run(L, std::string(kScreenInitScript.mText, kScreenInitScript.mLength),
                           kScreenInitScript.mChunkName, 0, error) ||
        !ScriptRunner::Run(L, kRecorder, "the window recorder", 0, error))
        return false;
    int count = 0;
    const YOLT::Core::WindowClass* classes = YOLT::Core::GetWindowClasses(count);
    for (const char* type : kEngineTypes) {
        if (!DefineType(L, type, error))
            return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!DefineType(L, classes[i].typeName, error))
            return false;
    }
    SetGlobalFunction(L, "_GetString", &GetStringStandIn);
    TReadFileContext context{&mFolder, &mIncluded};
    lua_pushstring(L, "ReadFile");
    lua_pushlightuserdata(L, &context);
    lua_pushcclosure(L, &ReadFileStandIn, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
    // The library and recorder ran without this metatable. From here on, reading an undefined
    // global that starts with a capital or "_" gives DoNothing, so the script's calls to game
    // functions return 0 instead of failing.
    lua_newtable(L);
    lua_pushstring(L, "__index");
    lua_pushcfunction(L, &MissingGlobal);
    lua_settable(L, -3);
    lua_setmetatable(L, LUA_GLOBALSINDEX);

    // Place runs even when the script failed, so the windows recorded before the error are still
    // laid out.
    const bool ran = ScriptRunner::Run(L, text, chunkName, 0, error);
    Place(ScriptRunner::StringList(L, kWindowList));
    return ran;
}

bool WindowScriptLayout::PictureSize(const std::string& picture, int& width, int& height) const
{
    for (const std::string& file : mFolder.Resolve(picture, std::string(), false)) {
        std::string bytes;
        std::string reason;
        TImageSize size;
        if (ReadWholeFile(mFolder.Root() + "/" + file, 64u << 20, bytes, reason) &&
            ImageSize::Read(bytes, size)) {
            width = size.mWidth;
            height = size.mHeight;
            return true;
        }
    }
    return false;
}

void WindowScriptLayout::Place(const std::vector<std::string>& records)
{
    enum Field
    {
        kIndex,
        kParent,
        kType,
        kName,
        kX,
        kY,
        kW,
        kH,
        kAlign,
        kLabel,
        kFace,
        kSize,
        kFlags,
        kPadding,
        kPicture,
        kNumbers,
        kFieldCount
    };
    // The root that every window without a parent is placed under, so styles resolve against an
    // 800 x 600 screen.
    std::unique_ptr<TWindow> screen = TWindow::Create();
    screen->SetSize(kScreenWidth, kScreenHeight);
    std::vector<TWindow*> made;
    for (const std::string& record : records) {
        std::vector<std::string> fields = SplitFields(record);
        fields.resize(kFieldCount);
        TLaidWindow laid;
        laid.mType = fields[kType];
        laid.mName = fields[kName];
        // The recorder writes the parent's 1-based record number, or 0, so subtracting 1 gives an
        // index into made and mWindows, or -1 for the screen. An index not yet made also falls
        // back to the screen.
        laid.mParent = ReadInt(fields[kParent], 0) - 1;
        laid.mLabel = fields[kLabel];
        laid.mFont = fields[kFace];
        laid.mFontSize = ReadInt(fields[kSize], 0);
        laid.mFlags = ReadInt(fields[kFlags], 0);
        laid.mPadding = ReadInt(fields[kPadding], 0);
        laid.mPicture = fields[kPicture];
        ReadNumbers(fields[kNumbers], laid.mNumbers);

        TWindow* parent = laid.mParent >= 0 && laid.mParent < static_cast<int>(made.size())
                              ? made[static_cast<size_t>(laid.mParent)]
                              : screen.get();
        std::unique_ptr<TWindow> window = TWindow::Create();
        RecordedStyle style;
        // Only fields that are wholly numbers reach the style. Any other value of x, y, w, h or
        // align is left unset.
        for (const auto& [key, field] : {std::pair{"x", kX}, std::pair{"y", kY}, std::pair{"w", kW},
                                         std::pair{"h", kH}, std::pair{"align", kAlign}}) {
            double value = 0.0;
            if (ReadNumber(fields[field], value))
                style.SetNumber(key, value);
        }
        // Only picture types get a picture size. A picture the folder lacks leaves 0 x 0.
        if (IsPictureType(laid.mType) && !laid.mPicture.empty())
            PictureSize(laid.mPicture, laid.mPictureWidth, laid.mPictureHeight);
        // Only when the script gives neither w nor h. For example, a Button whose up picture is
        // 120 x 40 starts at 120 x 40, sized before the style is applied.
        if (fields[kW].empty() && fields[kH].empty())
            window->SetSize(laid.mPictureWidth, laid.mPictureHeight);
        TWindow* placed = window.get();
        // A non-null result is treated as the window not being taken. Its rectangle then stays
        // zero.
        if (parent->AdoptChild(std::move(window), true) != nullptr)
            placed = nullptr;
        if (placed != nullptr) {
            placed->SetRectFromStyle(style);
            const TRect rect = placed->GetScreenRect();
            laid.mLeft = rect.left;
            laid.mTop = rect.top;
            laid.mWidth = rect.right - rect.left;
            laid.mHeight = rect.bottom - rect.top;
        }
        // made and mWindows gain exactly one entry per record, so a record's parent index fits
        // both. A window that was not taken puts the screen in made, so its children go under the
        // screen.
        made.push_back(placed != nullptr ? placed : screen.get());
        mWindows.push_back(laid);
    }
}
