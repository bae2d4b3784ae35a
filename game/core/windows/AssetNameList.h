#pragma once

// The names of the assets an activity needs, in the order its asset scripts give them
// (duplicates kept), and the sound category of each name given as a sound. An asset
// script hands a table of lists to Lua "LoadAssetsFromScript": every string at any depth
// of a list counts as a name, except in the list "sounds", whose entries are
// {name, category} pairs (category "sfx_type" when none is given):
//
//     LoadAssetsFromScript { pictures = { "common/gui/frame", { "spa/chair", "spa/lamp" } },
//                            sounds = { { "audio/click.ogg" },
//                                       { "audio/theme.ogg", "music_type" } } }
//
// Values of the outer table that are no lists, empty strings and values of other kinds
// are skipped. Main thread only.

#include "engine/foundation/core/TString.h"

#include <map>
#include <vector>

struct lua_State;

namespace YOLT::Core {

class AssetNameList
{
public:
    static constexpr const char* kDefaultCategory = "sfx_type";

    // The table at stack index of L, as "LoadAssetsFromScript" takes it; anything but a
    // table adds nothing.
    void AddFromScript(lua_State* L, int index);
    // Every non-empty string of the table at index, at any depth.
    void AddAssetNames(lua_State* L, int index);
    // The {name, category} pairs of the table at index.
    void AddSoundNames(lua_State* L, int index);

    const std::vector<TString>& GetNames() const { return mNames; }
    // The category recorded for name; empty when it was not given as a sound.
    TString GetCategory(const TString& name) const;
    // Whether name stands for a sound file: it contains ".ogg" (case-sensitive).
    static bool IsSoundName(const TString& name);

private:
    void AddAssetNames(lua_State* L, int index, int depth);

    std::vector<TString> mNames;
    std::map<TString, TString> mCategories;
};

} // namespace YOLT::Core
