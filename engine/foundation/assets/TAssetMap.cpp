/*
 * Loads named assets through per-extension loaders and caches them per map. Names become "/" keys,
 * and AddAsset(name) finds a file by trying the standard extensions. Any "?query" is left out of
 * the file search but kept in the key and in the loader's path. Lookup serves Get: it answers held
 * assets, remembers names found missing in mMissing, and with auto-load on tries one load before
 * logging.
 */
#include "engine/foundation/assets/TAssetMap.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"

namespace {

// Built on the first call, so loaders registered during other files' static initialisation find
// the map already constructed; every TAssetMap shares it.
std::map<TString, TAssetMap::TLoader>& Loaders()
{
    static std::map<TString, TAssetMap::TLoader> loaders;
    return loaders;
}

TString NormaliseName(const TString& name)
{
    TString normalised = name;
    normalised.Replace("\\", "/", TString::kAll);
    return normalised;
}

// The file name with the first standard extension that exists, or "" when none does.
TString FindAssetFile(const TString& fileName)
{
    static const char* const kExtensions[] = {".xml", ".anm",  ".jpg", ".png",
                                              ".ogg", ".mesh", ".lua"};
    // The name as given wins over any extension. When both exist, "door" becomes "door.xml" rather
    // than "door.png", following the array's order.
    if (FileExists(fileName))
        return fileName;
    for (const char* extension : kExtensions) {
        TString candidate = fileName + TString(extension);
        if (FileExists(candidate))
            return candidate;
    }
    return TString();
}

TString ExtensionOf(const TString& fileName)
{
    // Text after the last dot: "sounds/door.ogg" gives "ogg", the form the loader map is keyed by.
    int dot = fileName.FindChar('.', TString::kBackwards);
    return dot < 0 ? TString() : fileName.Substr(dot + 1);
}

} // namespace

void TAssetMap::RegisterLoader(const TString& extension, TLoader loader)
{
    if (loader)
        Loaders()[extension] = std::move(loader);
    else
        Loaders().erase(extension);
}

void TAssetMap::RemoveAllLoaders()
{
    Loaders().clear();
}

void TAssetMap::AddAsset(const TString& name, const std::shared_ptr<TAsset>& asset)
{
    const TString key = NormaliseName(name);
    // Storing a name clears its missing mark, so the next Get looks it up again.
    mAssets[key] = asset;
    mMissing.erase(key);
}

void TAssetMap::AddAsset(const TString& name)
{
    TString key = NormaliseName(name);
    TString fileName = key;
    TString query;
    // "sounds\\door?group=fx" becomes key "sounds/door?group=fx" and file "sounds/door". If that
    // file is found as "sounds/door.ogg", the ogg loader gets "sounds/door.ogg?group=fx".
    int question = key.FindChar('?');
    if (question >= 0) {
        query = key.Substr(question);
        fileName = key.Substr(0, question);
    }
    TString found = FindAssetFile(fileName);
    if (found.Length() == 0) {
        TraceLog("TAssetMap::AddAsset: Failed to find asset %s with any standard extension "
                 "(jpg/png/anm/xml/ogg/mesh)",
                 key.CStr());
        return;
    }
    TString path = found + query;
    // A found file whose extension has no loader ends as a load error below, the same as a loader
    // that returns empty.
    auto loader = Loaders().find(ExtensionOf(found));
    std::shared_ptr<TAsset> asset;
    if (loader != Loaders().end())
        asset = loader->second(path);
    if (!asset) {
        TraceLog("TAssetMap::AddAsset: Error loading %s", path.CStr());
        return;
    }
    mAssets[key] = asset;
    mMissing.erase(key);
}

void TAssetMap::AddAssets(const char* const* names)
{
    if (names == nullptr)
        return;
    for (; *names != nullptr; ++names)
        AddAsset(TString(*names));
}

std::shared_ptr<TAsset> TAssetMap::FindHeld(const TString& name) const
{
    const auto held = mAssets.find(NormaliseName(name));
    return held != mAssets.end() ? held->second : nullptr;
}

std::shared_ptr<TAsset> TAssetMap::Lookup(const TString& name, const char* notFoundFormat)
{
    TString key = NormaliseName(name);
    if (std::shared_ptr<TAsset> held = FindHeld(key))
        return held;
    // A name found missing once is not looked for, nor said, again: a picture or a sound
    // asked for in every frame would fill the log.
    if (!mMissing.insert(key).second)
        return nullptr;
    // A successful AddAsset erases the mark just inserted, so only a failed load leaves the name
    // marked missing. That failure is logged by AddAsset as well as below.
    if (mAutoLoad) {
        AddAsset(key);
        if (std::shared_ptr<TAsset> loaded = FindHeld(key))
            return loaded;
    }
    // The format gets the name and then the flag text; a format with one %s leaves the flag
    // unused.
    TraceLog(notFoundFormat, key.CStr(), mAutoLoad ? "true" : "false");
    return nullptr;
}
