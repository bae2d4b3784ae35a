/*
 * Checks how the asset map turns a name into a file, loads it through a loader chosen by
 * extension, stores it, and answers typed lookups. Names have backslashes turned into slashes and
 * missing extensions probed, and a query suffix stays in the key and is passed to the loader. Fake
 * loaders registered in SetUp record every path they are asked for, and the log is written to a
 * temporary folder so tests can read what failures reported. Further tests cover auto-load of
 * missing names, logging a miss only once, and the map's ownership of its assets.
 */
#include "engine/foundation/assets/TAssetMap.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TPathMap.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The address of a function-local static gives each fake type its own class id, so a typed lookup
// tells the two fakes apart.
class TFakeMapTexture final : public TAsset
{
public:
    // Names which of the map's not-found constants belongs to this kind.
    static constexpr const char* kAssetMapNotFound = TAssetMap::kTextureNotFound;
    static TClassId ClassId()
    {
        static const char id = 0;
        return &id;
    }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAsset::IsKindOf(id); }
};

class TFakeSoundAsset final : public TAsset
{
public:
    static constexpr const char* kAssetMapNotFound = TAssetMap::kSoundNotFound;
    static TClassId ClassId()
    {
        static const char id = 0;
        return &id;
    }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAsset::IsKindOf(id); }
};

class TAssetMapTest : public EngineStateTest
{
protected:
    // No loader is registered for the anm extension, so files found with it fail to load.
    void SetUp() override
    {
        InitLog(mFolder.Path().c_str());
        auto texture = [this](const TString& path) -> std::shared_ptr<TAsset> {
            mLoaded.push_back(path.CStr());
            // Only the texture loader can be made to fail, through mFailLoads.
            return mFailLoads ? nullptr : std::make_shared<TFakeMapTexture>();
        };
        auto sound = [this](const TString& path) -> std::shared_ptr<TAsset> {
            mLoaded.push_back(path.CStr());
            return std::make_shared<TFakeSoundAsset>();
        };
        TAssetMap::RegisterLoader("png", texture);
        TAssetMap::RegisterLoader("jpg", texture);
        TAssetMap::RegisterLoader("xml", texture);
        TAssetMap::RegisterLoader("ogg", sound);
    }
    // Makes the virtual file system answer that key exists.
    void Exists(const char* key) { TPathMap::Get().Set(key, (mFolder / "file").c_str()); }
    // Reads the log file that InitLog opened in the temporary folder.
    std::string Log() const { return TTempFolder::Read(mFolder / "logfile.txt"); }

    TTempFolder mFolder;
    TAssetMap mMap;
    std::vector<std::string> mLoaded;
    bool mFailLoads = false;
};

TEST_F(TAssetMapTest, BackslashesBecomeSlashesAndExtensionsAreProbed)
{
    Exists("ui/button.png");
    // The backslash is turned into a slash before probing, so the png file is found and either
    // spelling later finds the asset.
    mMap.AddAsset("ui\\button");
    EXPECT_EQ(mLoaded, std::vector<std::string>{"ui/button.png"});
    EXPECT_NE(mMap.Get<TFakeMapTexture>("ui/button"), nullptr);
    EXPECT_NE(mMap.Get<TFakeMapTexture>("ui\\button"), nullptr);
    EXPECT_EQ(Log(), "");
}

TEST_F(TAssetMapTest, ExtensionsAreTriedInTheirOrder)
{
    Exists("bg.png");
    Exists("bg.jpg");
    Exists("bg.xml");
    // With png, jpg and xml files all present, the xml file is the one loaded.
    mMap.AddAsset("bg");
    EXPECT_EQ(mLoaded, std::vector<std::string>{"bg.xml"});
    Exists("plain.jpg");
    mMap.AddAsset("plain.jpg");
    EXPECT_EQ(mLoaded.back(), "plain.jpg") << "a name that exists as given is taken as it is";
}

TEST_F(TAssetMapTest, QueryStaysInTheKeyButNotInTheFileLookedFor)
{
    Exists("sfx/ding.ogg");
    mMap.AddAsset("sfx\\ding?group=2");
    // The query is split off to look for the file and added back after the found extension when
    // the loader is called.
    EXPECT_EQ(mLoaded, std::vector<std::string>{"sfx/ding.ogg?group=2"});
    EXPECT_NE(mMap.Get<TFakeSoundAsset>("sfx/ding?group=2"), nullptr);
}

TEST_F(TAssetMapTest, FailuresAreLoggedAndStoreNothing)
{
    struct TCase
    {
        const char* name;
        const char* exists; // null: nothing exists
        bool failLoad;
        const char* logLine;
    };
    // A file that exists but has no registered loader fails like one whose loader returns null,
    // and the logged name keeps any query.
    const TCase cases[] = {
        {"missing", nullptr, false,
         "TAssetMap::AddAsset: Failed to find asset missing with any standard extension "
         "(jpg/png/anm/xml/ogg/mesh)"},
        {"notes.txt", "notes.txt", false, "TAssetMap::AddAsset: Error loading notes.txt"},
        {"readme", "readme", false, "TAssetMap::AddAsset: Error loading readme"},
        {"broken", "broken.png", true, "TAssetMap::AddAsset: Error loading broken.png"},
        {"odd?x=1", "odd.anm", false, "TAssetMap::AddAsset: Error loading odd.anm?x=1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists)
            Exists(c.exists);
        mFailLoads = c.failLoad;
        // Logging starts again in each case, so each case checks its own failure line.
        InitLog(mFolder.Path().c_str());
        mMap.AddAsset(c.name);
        EXPECT_NE(Log().find(c.logLine), std::string::npos) << Log();
        // No failure leaves an entry in the map.
        EXPECT_EQ(mMap.GetCount(), 0u);
    }
}

TEST_F(TAssetMapTest, TypedLookupOfAnotherKindIsEmptyAndSilent)
{
    Exists("ui/panel.png");
    mMap.AddAsset("ui/panel");
    // The asset is there but of another kind, so the lookup gives null without logging anything.
    EXPECT_EQ(mMap.Get<TFakeSoundAsset>("ui/panel"), nullptr);
    EXPECT_EQ(Log(), "");
}

TEST_F(TAssetMapTest, FindAnswersWhatTheMapHoldsWithoutLoadingOrLogging)
{
    Exists("ui/held.png");
    Exists("elsewhere.png");
    mMap.AddAsset("ui/held");
    mMap.SetAutoLoad(true);
    mLoaded.clear();
    // Find accepts backslashes like Get, but with auto-load on it still loads nothing, and a name
    // absent from the map stays null.
    EXPECT_NE(mMap.Find<TFakeMapTexture>("ui\\held"), nullptr);
    EXPECT_EQ(mMap.Find<TFakeSoundAsset>("ui/held"), nullptr) << "another kind";
    EXPECT_EQ(mMap.Find<TFakeMapTexture>("elsewhere"), nullptr);
    EXPECT_TRUE(mLoaded.empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(TAssetMapTest, MissingAssetsLoadOnlyWithAutoLoad)
{
    Exists("later.png");
    // With auto-load off a missing texture is only logged; the sound message has no auto-load
    // part.
    EXPECT_EQ(mMap.Get<TFakeMapTexture>("later"), nullptr);
    EXPECT_NE(Log().find("Texture asset not found: later (auto load set to false)"),
              std::string::npos);
    EXPECT_EQ(mMap.Get<TFakeSoundAsset>("quiet"), nullptr);
    EXPECT_NE(Log().find("Sound asset not found: quiet\n"), std::string::npos);
    EXPECT_TRUE(mLoaded.empty());

    // Turning auto-load on lets Get load a name whose file exists; a name with no file is still
    // logged as missing.
    mMap.SetAutoLoad(true);
    EXPECT_NE(mMap.Get<TFakeMapTexture>("later"), nullptr);
    EXPECT_EQ(mLoaded, std::vector<std::string>{"later.png"});
    EXPECT_EQ(mMap.Get<TFakeMapTexture>("gone"), nullptr);
    EXPECT_NE(Log().find("Texture asset not found: gone (auto load set to true)"),
              std::string::npos);
}

// A picture or a sound asked for in every frame is said missing once, not at every ask,
// and not looked for again; adding it, or a new auto-load setting, ends that.
TEST_F(TAssetMapTest, AMissingNameIsSaidOnceHoweverOftenItIsAsked)
{
    struct TCase
    {
        const char* name;
        bool autoLoad;
        const char* logLine;
    };
    const TCase cases[] = {
        {"ui/none", false, "Texture asset not found: ui/none (auto load set to false)"},
        {"ui/absent", true, "Texture asset not found: ui/absent (auto load set to true)"},
        {"sfx/silent", false, "Sound asset not found: sfx/silent\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        InitLog(mFolder.Path().c_str());
        mMap.SetAutoLoad(c.autoLoad);
        mLoaded.clear();
        // A thousand misses must still give one log line, no load attempts and no stored entry.
        for (int ask = 0; ask < 1000; ++ask) {
            if (std::string(c.name).rfind("sfx", 0) == 0)
                EXPECT_EQ(mMap.Get<TFakeSoundAsset>(c.name), nullptr);
            else
                EXPECT_EQ(mMap.Get<TFakeMapTexture>(c.name), nullptr);
        }
        const std::string log = Log();
        size_t lines = 0;
        for (size_t at = log.find(c.logLine); at != std::string::npos;
             at = log.find(c.logLine, at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_TRUE(mLoaded.empty()) << "nothing to load was found";
        EXPECT_EQ(mMap.GetCount(), 0u) << "a miss stores nothing";
    }
    // Once there, it is found.
    mMap.AddAsset("ui/none", std::make_shared<TFakeMapTexture>());
    EXPECT_NE(mMap.Get<TFakeMapTexture>("ui/none"), nullptr);
    Exists("ui/absent.png");
    mMap.SetAutoLoad(true);
    EXPECT_NE(mMap.Get<TFakeMapTexture>("ui/absent"), nullptr);
}

TEST_F(TAssetMapTest, TheMapHoldsItsAssetsAliveUntilCleared)
{
    Exists("a.png");
    Exists("b.ogg");
    const char* const names[] = {"a", "b", nullptr};
    // The name list ends at the null entry.
    mMap.AddAssets(names);
    std::weak_ptr<TFakeMapTexture> watch = mMap.Get<TFakeMapTexture>("a");
    EXPECT_FALSE(watch.expired());
    auto replacement = std::make_shared<TFakeMapTexture>();
    // Replacing an entry releases the map's hold on the old asset, which dies because nothing else
    // holds it.
    mMap.AddAsset("a", replacement);
    EXPECT_TRUE(watch.expired()) << "replacing drops the old asset";
    EXPECT_EQ(mMap.Get<TFakeMapTexture>("a"), replacement);
    std::weak_ptr<TFakeSoundAsset> sound = mMap.Get<TFakeSoundAsset>("b");
    // Clear releases every asset the map held.
    mMap.Clear();
    EXPECT_TRUE(sound.expired());
    EXPECT_EQ(mMap.GetCount(), 0u);
}

} // namespace
