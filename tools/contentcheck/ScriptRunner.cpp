/*
 * Runs the game's data scripts in small Lua interpreters and reads back what they define. Each
 * public entry opens a fresh state through OpenState, which has only the base, string and table
 * libraries plus an instruction-count hook. Scripts therefore see only the globals of scripts run
 * earlier in the same state, as RunTogether and ReadCatalogue do in order. Run loads and calls a
 * chunk and turns any failure into error text. Callers then read globals or returned values
 * through small helpers that pop what they push, and asset scripts get a C LoadAssetsFromScript
 * that records each named asset in the caller's list.
 */
#include "tools/contentcheck/ScriptRunner.h"

#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"
#include "game/core/data/GameUserData.h"
#include "game/core/sound/SoundTypeMap.h"

#include <memory>

namespace {

// Far more than any data script needs; a script that runs longer loops.
constexpr int kInstructionBound = 50'000'000;
// A sound entry with no category gets this one, and RunAssetScript checks it against the game's
// sound groups like any other.
constexpr const char* kEffectsCategory = "sfx_type";

using TState = ScriptRunner::TState;

// The count hook calls this after kInstructionBound instructions. luaL_error unwinds to the
// lua_pcall in Run, so an endless script fails with this message instead of hanging the tool.
void StopRunaway(lua_State* L, lua_Debug*)
{
    luaL_error(L, "runs past %d instructions", kInstructionBound);
}

} // namespace

void ScriptRunner::TStateCloser::operator()(lua_State* L) const
{
    // Lets TState, a unique_ptr, close the interpreter on every return path of the functions
    // below.
    lua_close(L);
}

ScriptRunner::TState ScriptRunner::OpenState()
{
    // lua_open can return null; the empty state is then passed on, and Run reports it.
    TState state(lua_open());
    if (state) {
        luaopen_base(state.get());
        luaopen_string(state.get());
        luaopen_table(state.get());
        // Drops whatever the library openers left on the stack, so each run starts from an empty
        // stack.
        lua_settop(state.get(), 0);
        // With LUA_MASKCOUNT and a count of 50'000'000, StopRunaway is called after that many
        // instructions.
        lua_sethook(state.get(), &StopRunaway, LUA_MASKCOUNT, kInstructionBound);
    }
    return state;
}

namespace {

// Every string at every depth of the table at index, as names of one kind.
void CollectStrings(lua_State* L, int index, std::vector<TAssetRequest>& requests, int depth)
{
    // Depths 0 to 32 are read and deeper strings are left out, so a table that contains itself
    // stops instead of recursing without end.
    if (depth > 32)
        return;
    // index must be absolute, which is why callers pass lua_gettop, because lua_next pushes onto
    // the stack. Only values count: keys are ignored, and numbers and empty strings are skipped.
    // Example: {"a", {"b", x = "c"}} gives a, b and c, each with no category and mIsSound false.
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (lua_type(L, -1) == LUA_TSTRING) {
            const std::string name = lua_tostring(L, -1);
            if (!name.empty())
                requests.push_back({name, std::string(), false});
        } else if (lua_istable(L, -1)) {
            CollectStrings(L, lua_gettop(L), requests, depth + 1);
        }
        // Pops the value and keeps the key for the next lua_next step.
        lua_pop(L, 1);
    }
}

// A "sounds" table: {name, category} pairs.
void CollectSounds(lua_State* L, int index, std::vector<TAssetRequest>& requests)
{
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (lua_istable(L, -1)) {
            // Only table entries count, with [1] as the name and [2] as the category. Example:
            // {"door"} gives door in sfx_type, and an entry without a string name is dropped.
            const int entry = lua_gettop(L);
            lua_rawgeti(L, entry, 1);
            lua_rawgeti(L, entry, 2);
            const std::string name = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
            std::string category = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
            if (category.empty())
                category = kEffectsCategory;
            if (!name.empty())
                requests.push_back({name, category, true});
            // Pops the two fields; the pop below then removes the entry and leaves the key for
            // lua_next.
            lua_pop(L, 2);
        }
        lua_pop(L, 1);
    }
}

// LoadAssetsFromScript(table), with the list it fills as its upvalue.
int LoadAssetsFromScript(lua_State* L)
{
    // The upvalue is the caller's request vector, pushed as light userdata by RunAssetScript,
    // whose call outlives this state.
    auto* requests =
        static_cast<std::vector<TAssetRequest>*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!lua_istable(L, 1))
        return luaL_error(L, "LoadAssetsFromScript needs a table");
    // Drops any extra arguments, so the table sits at index 1 and the key and value pairs are
    // pushed right above it.
    lua_settop(L, 1);
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        if (lua_istable(L, -1)) {
            // The key's type is checked before lua_tostring, which would turn a number key into a
            // string in place and upset lua_next. Only a table under the key "sounds" is read as
            // pairs; every other table is read for its strings.
            const bool sounds =
                lua_type(L, -2) == LUA_TSTRING && std::string(lua_tostring(L, -2)) == "sounds";
            if (sounds)
                CollectSounds(L, lua_gettop(L), *requests);
            else
                CollectStrings(L, lua_gettop(L), *requests, 0);
        }
        lua_pop(L, 1);
    }
    return 0;
}

int GlobalType(lua_State* L, const char* name)
{
    // A missing global reads as LUA_TNIL, so CheckConfig reports it as the wrong type.
    lua_pushstring(L, name);
    lua_gettable(L, LUA_GLOBALSINDEX);
    const int type = lua_type(L, -1);
    lua_pop(L, 1);
    return type;
}

// The string field of the table at index; empty when it is no string.
std::string StringField(lua_State* L, int index, const char* key)
{
    lua_pushstring(L, key);
    lua_gettable(L, index);
    // A number field reads as empty, because only the LUA_TSTRING type is taken.
    std::string value = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
}

// The whole-number field of the table at index; fallback when it is no number.
int IntegerField(lua_State* L, int index, const char* key, int fallback)
{
    lua_pushstring(L, key);
    lua_gettable(L, index);
    // A string such as "3" gives fallback, and the cast cuts a fraction toward zero, so 2.7 gives
    // 2.
    const int value =
        lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tonumber(L, -1)) : fallback;
    lua_pop(L, 1);
    return value;
}

// The level's property table, when it is a global table: the names it gives.
void ReadLevelProperties(lua_State* L, TCatalogueLevel& level)
{
    // Without a propsTable name, the level keeps mHasProps false and has no days.
    if (level.mPropsTable.empty())
        return;
    lua_pushstring(L, level.mPropsTable.c_str());
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1)) {
        const int table = lua_gettop(L);
        level.mHasProps = true;
        level.mBackground = StringField(L, table, "backgroundImage");
        level.mMusic = StringField(L, table, "bgm");
        // A level's days: "sub1" to "sub5" of its property table.
        for (int number = 1; number <= YOLT::Core::GameUserData::kSublevelCount; ++number) {
            const std::string key = "sub" + std::to_string(number);
            lua_pushstring(L, key.c_str());
            lua_gettable(L, table);
            if (lua_istable(L, -1)) {
                TCatalogueDay day;
                day.mNumber = number;
                // Story names keep the order entry, exit, purchase, and empty ones are left out.
                for (const char* story : {"entryStory", "exitStory", "purchaseStory"}) {
                    std::string name = StringField(L, lua_gettop(L), story);
                    if (!name.empty())
                        day.mStories.push_back(std::move(name));
                }
                // lua_gettop is still the subN table here, because StringField pops what it
                // pushes.
                day.mDressDetail = IntegerField(L, lua_gettop(L), "dressDetail", -1);
                level.mDays.push_back(std::move(day));
            }
            lua_pop(L, 1);
        }
    }
    // Pops the global, whether it was a table or not, leaving the stack as it was found.
    lua_pop(L, 1);
}

} // namespace

// Reads the global's array part from 1 up to the first nil, skipping non-string items without
// ending the list. Example: {"a", 5, "b", nil, "c"} gives a and b. A missing or non-table global
// gives an empty list.
std::vector<std::string> ScriptRunner::StringList(lua_State* L, const std::string& name)
{
    std::vector<std::string> values;
    lua_pushstring(L, name.c_str());
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1)) {
        const int list = lua_gettop(L);
        for (int i = 1;; ++i) {
            lua_rawgeti(L, list, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            if (lua_type(L, -1) == LUA_TSTRING)
                values.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return values;
}

bool ScriptRunner::Run(lua_State* L, const std::string& text, const std::string& chunkName,
                       int nresults, std::string& error)
{
    if (L == nullptr) {
        error = "cannot open an interpreter state";
        return false;
    }
    // The @ prefix makes Lua treat the chunk name as a file name, so messages read "name:line:
    // message".
    const std::string name = "@" + chunkName;
    int status = luaL_loadbuffer(L, text.data(), text.size(), name.c_str());
    // On success, nresults values stay on the stack for the caller. On a load or run failure, the
    // message is copied and the stack is cleared.
    if (status == 0)
        status = lua_pcall(L, 0, nresults, 0);
    if (status != 0) {
        error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error without a message";
        lua_settop(L, 0);
        return false;
    }
    return true;
}

bool ScriptRunner::RunAssetScript(const std::string& text, const std::string& chunkName,
                                  std::vector<TAssetRequest>& requests, std::string& error)
{
    TState state = OpenState();
    lua_State* L = state.get();
    if (L != nullptr) {
        lua_pushstring(L, "LoadAssetsFromScript");
        // The state is local to this call, so the pointer to requests cannot outlive it. If no
        // state was opened, Run below reports it.
        lua_pushlightuserdata(L, &requests);
        lua_pushcclosure(L, &LoadAssetsFromScript, 1);
        lua_settable(L, LUA_GLOBALSINDEX);
    }
    if (!Run(L, text, chunkName, 0, error))
        return false;
    // Requests are appended to whatever the vector already held, and every sound in it is checked.
    // The first category that SoundTypeMap does not know fails the run.
    for (const TAssetRequest& request : requests) {
        if (request.mIsSound &&
            YOLT::Core::SoundTypeMap::Instance().GetGroup(request.mCategory.c_str()) < 0) {
            error = "the sound " + request.mName + " has the category \"" + request.mCategory +
                    "\", which the game does not know";
            return false;
        }
    }
    return true;
}

bool ScriptRunner::RunTogether(const std::vector<std::pair<std::string, std::string>>& scripts,
                               const std::vector<std::string>& lists,
                               std::map<std::string, std::vector<std::string>>& values,
                               std::string& error)
{
    TState state = OpenState();
    // All scripts share one state and run in the order given, so a later script sees the globals
    // of earlier ones. The first failure stops the rest, and no list is read.
    for (const auto& [chunkName, text] : scripts) {
        if (!Run(state.get(), text, chunkName, 0, error))
            return false;
    }
    // Each named list overwrites any earlier entry of that name in values.
    for (const std::string& list : lists)
        values[list] = StringList(state.get(), list);
    return true;
}

bool ScriptRunner::CheckConfig(const std::string& text, const std::string& chunkName,
                               std::vector<std::string>& problems, std::string& error)
{
    TState state = OpenState();
    if (!Run(state.get(), text, chunkName, 0, error))
        return false;
    const struct
    {
        const char* mName;
        int mType;
        const char* mWhat;
    } kGlobals[] = {{"width", LUA_TNUMBER, "a number"},
                    {"height", LUA_TNUMBER, "a number"},
                    {"fullscreen", LUA_TBOOLEAN, "a boolean"},
                    {"cursor", LUA_TBOOLEAN, "a boolean"}};
    for (const auto& global : kGlobals) {
        // Every global is checked even after a problem, so all wrong ones are listed. Example:
        // width = "800" gives "width" is not a number.
        if (GlobalType(state.get(), global.mName) != global.mType)
            problems.push_back(std::string("\"") + global.mName + "\" is not " + global.mWhat);
    }
    return true;
}

bool ScriptRunner::CheckMainLoop(const std::string& text, const std::string& chunkName,
                                 std::vector<std::string>& problems, std::string& error)
{
    TState state = OpenState();
    // Keeps one result, so a chunk that returns nothing leaves nil, which is reported as no
    // function.
    if (!Run(state.get(), text, chunkName, 1, error))
        return false;
    if (!lua_isfunction(state.get(), -1))
        problems.push_back("returns no function for the dialog flow");
    return true;
}

bool ScriptRunner::ReadCatalogue(const std::string& catalogue, const std::string& catalogueName,
                                 const std::string& properties, const std::string& propertiesName,
                                 std::vector<TCatalogueLevel>& levels,
                                 std::vector<std::string>& problems, std::string& error)
{
    TState state = OpenState();
    lua_State* L = state.get();
    if (!Run(L, catalogue, catalogueName, 0, error))
        return false;
    // The properties run in the catalogue's state, so the tables that propsTable names are globals
    // ReadLevelProperties can find. Their error gets the properties file's name in front.
    if (!properties.empty() && !Run(L, properties, propertiesName, 0, error)) {
        error = propertiesName + ": " + error;
        return false;
    }
    lua_pushstring(L, "levels");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // A missing levels table is a content problem, not a run failure, so the call returns true
    // with no levels.
    if (!lua_istable(L, -1)) {
        problems.push_back("\"levels\" is not a table");
        lua_settop(L, 0);
        return true;
    }
    const int list = lua_gettop(L);
    // Levels are read in array order up to the first nil. A non-table entry leaves the level empty
    // and is reported by its 1-based place.
    for (int i = 1;; ++i) {
        lua_rawgeti(L, list, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        TCatalogueLevel level;
        if (lua_istable(L, -1)) {
            const int entry = lua_gettop(L);
            level.mKey = StringField(L, entry, "readableKey");
            level.mScript = StringField(L, entry, "script");
            level.mPropsTable = StringField(L, entry, "propsTable");
            level.mIntroductionStory = StringField(L, entry, "introductionStory");
            level.mDressDetail = IntegerField(L, entry, "dressDetail", -1);
        }
        // The entry is popped before ReadLevelProperties, so that call starts from a stack holding
        // only the list.
        lua_pop(L, 1);
        if (level.mKey.empty() || level.mScript.empty()) {
            problems.push_back("level " + std::to_string(i) +
                               " has no \"readableKey\" or no \"script\"");
            continue;
        }
        ReadLevelProperties(L, level);
        levels.push_back(level);
    }
    lua_settop(L, 0);
    return true;
}
