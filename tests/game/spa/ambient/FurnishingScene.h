#pragma once

// A spa level on the harness for the furnishings' tests (decorations, the treatment bin,
// jars, ambient stations, the food table): the customers' scene ("garden" sublevel 1,
// test customers, a picture for every station kind) whose asset map also holds the
// pictures and animations a test adds, and the entity creators published in the window
// script so scripts can call them. Pictures are PNG files of one colour made in memory;
// animations are XML sheets of equal frames. Main thread only.

#include "tests/game/spa/customers/CustomerScene.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class BaseLevel;

// A picture colour, 8 bits a channel.
struct Rgba
{
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

class FurnishingScene
{
public:
    // A PNG of width x height filled with colour.
    static std::string PicturePng(int width, int height, Rgba colour = {});
    // An animation of frameCount frames of width x height side by side on the sheet
    // sheetName (in the animation's folder), with script as its Lua text (empty: the
    // default "DoAnim").
    static std::string AnimationXml(const std::string& sheetName, int frameCount, int width,
                                    int height, const std::string& script);

    // Content files to write before the engine starts (path below assets/, bytes).
    void AddContent(const std::string& path, std::string bytes);
    // Starts the harness and the level (the catalogue's key: "garden" is 60 s long,
    // "harbour" is the same floor for 75 s); false (with a test failure) when either
    // failed.
    bool Start(const TString& level = "garden");
    // Loads the content file path into the level's asset map (after Start).
    void AddAsset(const std::string& path);
    // Runs Lua text in the window script's state.
    void RunScript(const std::string& text) const;

    BaseLevel& Level() const { return mCustomers.Level(); }
    SpaHarness& Harness() { return mCustomers.Harness(); }
    CustomerScene& Customers() { return mCustomers; }
    size_t GetMainLayerCount() const;
    // The first entity of the main layer named name, or null.
    Core::Entity* FindEntity(const char* name) const;
    // The trace lines since the given count, without their times.
    std::vector<std::string> SentSince(size_t count);

private:
    std::vector<std::pair<std::string, std::string>> mContent;
    CustomerScene mCustomers;
};

} // namespace YOLT::Velmora
