/*
 * Implements the FurnishingScene helpers. It builds one-colour PNG pictures and XML animation
 * sheets in memory, and it collects content files that Start passes to the customers' harness
 * through its options. After the level is up, the other helpers load assets into the level's asset
 * map, run Lua in the window script's state, and look entities up on the main layer. Start also
 * publishes the entity registry to Lua.
 */
#include "tests/game/spa/ambient/FurnishingScene.h"

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/script/TScript.h"
#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/core/script/WindowScript.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/support/PngEncoder.h"

#include <gtest/gtest.h>

namespace YOLT::Velmora {

std::string FurnishingScene::PicturePng(int width, int height, Rgba colour)
{
    TPngSpec spec;
    spec.width = width;
    spec.height = height;
    // Each pixel adds four bytes in r, g, b, a order, so a 100 x 100 picture fills rows with 40000
    // bytes.
    for (int i = 0; i < width * height; ++i)
        spec.rows.insert(spec.rows.end(), {colour.r, colour.g, colour.b, colour.a});
    return EncodePng(spec);
}

std::string FurnishingScene::AnimationXml(const std::string& sheetName, int frameCount, int width,
                                          int height, const std::string& script)
{
    // The sheet holds the frames side by side: 3 frames of 64 x 32 make a 192 x 32 image.
    std::string xml = "<sequence name=\"test\">\n  <img w=\"" + std::to_string(width * frameCount) +
                      "\" h=\"" + std::to_string(height) + "\" name=\"" + sheetName +
                      "\"/>\n  <framelist>\n";
    for (int i = 0; i < frameCount; ++i) {
        // Frame i starts at x = width * i and registers at its centre using integer halves, so a
        // width of 65 gives regx 32.
        xml += "    <frame x=\"" + std::to_string(width * i) + "\" y=\"0\" w=\"" +
               std::to_string(width) + "\" h=\"" + std::to_string(height) + "\" regx=\"" +
               std::to_string(width / 2) + "\" regy=\"" + std::to_string(height / 2) + "\"/>\n";
    }
    xml += "  </framelist>\n";
    // An empty script writes no script element at all.
    if (!script.empty())
        xml += "  <script>" + script + "</script>\n";
    return xml + "</sequence>\n";
}

void FurnishingScene::AddContent(const std::string& path, std::string bytes)
{
    mContent.emplace_back(path, std::move(bytes));
}

bool FurnishingScene::Start(const TString& level)
{
    SpaHarness::Options options;
    // The content is copied into the options here, once, so AddContent after Start writes nothing.
    options.content = mContent;
    if (!mCustomers.Start(options, level))
        return false;
    // Publishing the registry lets the tests' Lua call the entity creators by name.
    Core::EntityRegistry::Instance().ExposeToLua();
    return true;
}

void FurnishingScene::AddAsset(const std::string& path)
{
    Level().GetAssetMap()->AddAsset(TString(path.c_str()));
}

void FurnishingScene::RunScript(const std::string& text) const
{
    DoLuaString(Core::WindowScript::GetState(), TString(text.c_str()));
}

size_t FurnishingScene::GetMainLayerCount() const
{
    return Level().GetMainLayer().GetChildCount();
}

Core::Entity* FurnishingScene::FindEntity(const char* name) const
{
    const Core::Entity& layer = Level().GetMainLayer();
    for (size_t i = 0; i < layer.GetChildCount(); ++i) {
        // The first match wins, so entities that share a name hide all but the first.
        if (layer.GetChild(i)->GetName() == TString(name))
            return layer.GetChild(i);
    }
    return nullptr;
}

std::vector<std::string> FurnishingScene::SentSince(size_t count)
{
    std::vector<std::string> sent;
    for (const std::string& line : mCustomers.TraceSince(count))
        sent.push_back(line.substr(line.find(' ') + 1));
    return sent;
}

} // namespace YOLT::Velmora
