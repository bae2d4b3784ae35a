#pragma once
// Runs the content's data scripts as the game does, in a state of their own with the
// base, string and table libraries, and reports what the game reads from them:
// - an asset script's calls of LoadAssetsFromScript{...}: every string at every depth of
//   the table is an asset name; the "sounds" entry holds {name, category} pairs, whose
//   category must be one the game knows ("sfx_type" when left out);
// - "scripts/config.lua": the numbers "width" and "height" and the booleans
//   "fullscreen" and "cursor";
// - "scripts/mainloop.lua": it must return the dialog flow's function;
// - the catalogue ("scripts/activities/activities.lua") with its property tables
//   ("scripts/activities/activityinitialization.lua"), run in one state: the levels of
//   its list "levels", with what their property tables name;
// - a set of scripts run together (a level's map and day scripts after stand-ins of the
//   functions they call): the lists of strings they leave behind.
// A script that runs past a bound of instructions is stopped as failed.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct lua_State;

struct TAssetRequest
{
    std::string mName;
    std::string mCategory; // sounds only; empty for the other assets
    bool mIsSound = false;
};

// A level of the catalogue: its entry and, when its property table exists, the picture
// and music that table names.
// One day ("sub1" to "sub5") of a level's property table: the stories it names.
struct TCatalogueDay
{
    int mNumber = 0;                   // 1 to 5
    std::vector<std::string> mStories; // "entryStory", "exitStory", "purchaseStory" not empty
    int mDressDetail = -1;             // "dressDetail": the detail variant won, or -1
};

struct TCatalogueLevel
{
    std::string mKey;                 // "readableKey"
    std::string mScript;              // "script": the map script's name without ".lua"
    std::string mPropsTable;          // "propsTable"
    std::string mIntroductionStory;   // "introductionStory", or empty
    bool mHasProps = false;           // the property table is a table of the property script
    std::string mBackground;          // "backgroundImage"
    std::string mMusic;               // "bgm"
    std::vector<TCatalogueDay> mDays; // the days whose table exists, in order
    int mDressDetail = -1;            // "dressDetail": the detail variant won, or -1
};

class ScriptRunner
{
public:
    struct TStateCloser
    {
        void operator()(lua_State* L) const;
    };
    using TState = std::unique_ptr<lua_State, TStateCloser>;

    // A state of its own with the base, string and table libraries, stopped past a bound
    // of instructions; null when none can be opened.
    static TState OpenState();
    // Loads and runs the text in L with nresults results; false with error set (and the
    // stack emptied) when it does not load or raises an error.
    static bool Run(lua_State* L, const std::string& text, const std::string& chunkName,
                    int nresults, std::string& error);
    // The global list of strings name, in list order (values that are no strings are
    // left out; a missing list reads empty).
    static std::vector<std::string> StringList(lua_State* L, const std::string& name);

    // Each run opens a state of its own. False, with error set, when the script does not
    // load or raises an error.
    bool RunAssetScript(const std::string& text, const std::string& chunkName,
                        std::vector<TAssetRequest>& requests, std::string& error);
    // Runs the display settings script; the problems found (none: empty).
    bool CheckConfig(const std::string& text, const std::string& chunkName,
                     std::vector<std::string>& problems, std::string& error);
    // Runs the main loop script; a problem when it returns no function.
    bool CheckMainLoop(const std::string& text, const std::string& chunkName,
                       std::vector<std::string>& problems, std::string& error);

    // Runs the catalogue and then its property script in one state and reads the levels
    // of "levels"; an entry that is no table, or without a script or key, is a problem.
    bool ReadCatalogue(const std::string& catalogue, const std::string& catalogueName,
                       const std::string& properties, const std::string& propertiesName,
                       std::vector<TCatalogueLevel>& levels, std::vector<std::string>& problems,
                       std::string& error);

    // Runs the scripts (chunk name, text) one after another in one state and reads the
    // global lists of strings named by lists (a missing list reads empty, values that are
    // no strings are left out). False, with error set, at the first script that fails.
    bool RunTogether(const std::vector<std::pair<std::string, std::string>>& scripts,
                     const std::vector<std::string>& lists,
                     std::map<std::string, std::vector<std::string>>& values, std::string& error);
};
