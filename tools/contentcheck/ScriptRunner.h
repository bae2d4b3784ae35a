#pragma once
// Runs the content's data scripts as the game does, in a state of their own with the
// base, string and table libraries, and reports what the game reads from them:
// - an asset script's calls of LoadAssetsFromScript{...}: every string at every depth of
//   the table is an asset name; the "sounds" entry holds {name, category} pairs, whose
//   category must be one the game knows ("sfx_type" when left out);
// - "scripts/config.lua": the numbers "width" and "height" and the booleans
//   "fullscreen" and "cursor";
// - "scripts/mainloop.lua": it must return the dialog flow's function.
// A script that runs past a bound of instructions is stopped as failed.

#include <string>
#include <vector>

struct lua_State;

struct TAssetRequest
{
    std::string mName;
    std::string mCategory; // sounds only; empty for the other assets
    bool mIsSound = false;
};

class ScriptRunner
{
public:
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

private:
    // Loads and runs the text in L with nresults results; false with error set.
    static bool Run(lua_State* L, const std::string& text, const std::string& chunkName,
                    int nresults, std::string& error);
};
