#pragma once

// The activity tests' scene: the in-process engine with the fixture content
// (fixtures/content: a small catalogue, its property tables and scripts, and one-text
// dialogs named after their scripts), a game screen on the root window with the score
// text and the background image, the game object (and so the activity manager) built,
// and two test activities registered: "TestActivity" (also standing for "BaseLevel")
// and "TestMiniGame".

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/LoadingLevelLauncher.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Core::Testing {

// The names of layer's children in order.
inline std::vector<std::string> Names(const Entity& layer)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < layer.GetChildCount(); ++i)
        names.push_back(layer.GetChild(i)->GetName().CStr());
    return names;
}

// An activity whose main layer starts out of depth order (depths 5, 1, 3, named "z5",
// "z1", "z3") and that finishes when told.
class TestActivity : public Identified<BaseActivity, "TestActivity">
{
public:
    TestActivity()
    {
        for (int32_t depth : {5, 1, 3}) {
            auto entity = std::make_unique<Entity>(TSprite::Create(0));
            entity->SetZLayer(depth);
            entity->SetName(TString::Printf("z%i", depth));
            GetMainLayer().AddChild(std::move(entity));
        }
    }
    ~TestActivity() override
    {
        if (destroyed != nullptr)
            ++*destroyed;
    }
    bool Start() override
    {
        ++starts;
        return BaseActivity::Start();
    }
    void End() override
    {
        ++ends;
        BaseActivity::End();
    }
    bool IsFinished() override { return finished; }

    bool finished = false;
    int starts = 0;
    int ends = 0;
    int* destroyed = nullptr;
};

// A minigame that records what the base asked of it; its results window is
// "wndteststats.lua".
class TestMiniGame : public Identified<BaseMiniGame, "TestMiniGame">
{
public:
    ~TestMiniGame() override
    {
        if (destroyed != nullptr)
            ++*destroyed;
    }
    void ResetGame() override { ++resets; }
    TString GetStatsWindowScript() const override { return statsScript; }
    void StoreResult(int32_t rank, float& value) override
    {
        stored.push_back(rank);
        value = 1.0f;
    }
    void OnPlayStart() override { ++playStarts; }

    TString statsScript = "wndteststats.lua";
    int resets = 0;
    int playStarts = 0;
    std::vector<int32_t> stored;
    int* destroyed = nullptr;
};

class ActivityScene : public EngineStateTest
{
protected:
    void SetUp() override
    {
        CopyFixtureContent();
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RunScriptString(
            mEngine.Windows().GetRootWindow(),
            "MakeDialog { Bitmap { name = 'yoltBackground', x = 0, y = 0 },"
            " Text { name = 'txtScore', x = 10, y = 10, w = 100, h = 20, label = '' } }");
        ActivityRegistry& registry = ActivityRegistry::Instance();
        registry.Clear();
        registry.Register("TestActivity", [] { return std::make_unique<TestActivity>(); });
        registry.Register("BaseLevel", [] { return std::make_unique<TestActivity>(); });
        registry.Register("TestMiniGame", [] { return std::make_unique<TestMiniGame>(); });
        BaseGame::Create().SetLevelLauncher(std::make_unique<LoadingLevelLauncher>());
    }
    void TearDown() override
    {
        BaseGame::Destroy();
        ActivityRegistry::Instance().Clear();
    }

    ActivityManager& Manager() { return *BaseGame::Instance()->GetActivityManager(); }
    TWindowManager& Windows() { return mEngine.Windows(); }
    // The top dialog's name: that of its text named in lower case after its script; ""
    // for the root window.
    std::string TopDialog()
    {
        TModalWindow* top = Windows().GetTopModal();
        if (top == nullptr || top == Windows().GetRootWindow())
            return "";
        for (const auto& child : top->GetChildren()) {
            const std::string name = child->GetName().CStr();
            if (!name.empty() && std::islower(static_cast<unsigned char>(name[0])))
                return name;
        }
        return "?";
    }
    // Closes the top dialog as its close button does: the window below runs again.
    void CloseTopDialog()
    {
        Windows().PopModal();
        if (TModalWindow* top = Windows().GetTopModal())
            top->GetClock().Start();
    }
    // A global of the window script as a string ("" for nil).
    std::string Global(const char* name)
    {
        TScript& script = mEngine.WindowScript();
        script.DoLuaString(TString::Printf("return %s or ''", name), -1, 1);
        return script.PopString().CStr();
    }

    // A picture of width x height filled with pixel (0xAARRGGBB).
    static std::shared_ptr<TTexture> MakePicture(int width, int height, uint32_t pixel)
    {
        std::shared_ptr<TTexture> texture = TTexture::Create(width, height, true);
        uint32_t* pixels = nullptr;
        int pitch = 0;
        if (texture == nullptr || !texture->Lock(pixels, pitch))
            return texture;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * pitch + x] = pixel;
        texture->Unlock();
        return texture;
    }

    TEngineFixture mEngine;
    TAssetMap mAssets;

private:
    void CopyFixtureContent()
    {
        namespace fs = std::filesystem;
        const fs::path root =
            fs::path(VELMORA_SOURCE_DIR) / "tests/game/core/activity/fixtures/content";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            mEngine.WriteContent(fs::relative(entry.path(), root).generic_string(), text.str());
        }
    }
};

} // namespace YOLT::Core::Testing
