// contentcheck over content folders written by the test, and over a copy of the build's
// own content: each missing name fails the check with a line naming it and who asked
// for it; what nothing names is listed apart and fails only a strict check.

#include "game/core/graphics/TextSprite.h"
#include "tests/support/PngEncoder.h"
#include "tests/tools/ToolTest.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The start of a PNG file of the size: enough for a header reader.
std::string PngHeader(uint32_t width, uint32_t height)
{
    // A fixed 16-byte start. The explicit length keeps its embedded zero bytes, at which a plain
    // C-string constructor would stop.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width, then height, each as four bytes with the most significant first: 64 gives 00 00 00
    // 40, and 1025 gives 00 00 04 01.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(value >> shift & 0xff);
    // These five bytes also hold zeros, hence the length again. No pixel data follows, so only a
    // reader of the header can use the result.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// The string table of the keys, each with its text.
std::string StringTableOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Rows follow a heading row ("label", "text"). Keys and texts go in as they are, with no
    // escaping, so they must hold no XML markup characters.
    std::string rows;
    for (const auto& [key, text] : entries)
        rows += "<Row><Cell><Data ss:Type=\"String\">" + key +
                "</Data></Cell><Cell><Data ss:Type=\"String\">" + text + "</Data></Cell></Row>\n";
    return "<?xml version=\"1.0\"?>\n<Workbook "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet><Table>\n"
           "<Row><Cell><Data ss:Type=\"String\">label</Data></Cell>"
           "<Cell><Data ss:Type=\"String\">text</Data></Cell></Row>\n" +
           rows + "</Table></Worksheet></Workbook>\n";
}

// The string table of the keys, each with the text "Text of KEY".
std::string StringTable(const std::vector<std::string>& keys)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : keys)
        entries.emplace_back(key, "Text of " + key);
    return StringTableOf(entries);
}

// The string table's text of key in a copy of the build's strings.xml, repeated times
// over (separated by spaces).
void Lengthen(const fs::path& strings, const std::string& key, int times)
{
    std::ifstream in(strings, std::ios::binary);
    // The whole file is read as bytes, so the rewrite below keeps its line endings.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string cell = "<Data ss:Type=\"String\">";
    // The key's own cell is found first. Its text is taken to be the next Data cell after it, in
    // the same row.
    const size_t keyAt = text.find(cell + key + "</Data>");
    // An ASSERT in a void helper only returns from Lengthen; the calling test goes on with the
    // file unchanged.
    ASSERT_NE(keyAt, std::string::npos) << key;
    // The search starts past the key cell's opening tag, so it lands on the cell after the key's,
    // and start points just past that cell's tag.
    const size_t start = text.find(cell, keyAt + cell.size()) + cell.size();
    const size_t end = text.find("</Data>", start);
    const std::string value = text.substr(start, end - start);
    std::string longer = value;
    // With times 5, a text "Hi" becomes "Hi Hi Hi Hi Hi": the original plus four copies, each
    // after a space.
    for (int i = 1; i < times; ++i)
        longer += " " + value;
    text.replace(start, end - start, longer);
    // The copy's strings.xml is rewritten in place. Only that one cell's text has changed.
    std::ofstream(strings, std::ios::binary) << text;
}

// Each test writes its content under assets/ plus a names.txt in the test's folder. It runs
// contentcheck with those two paths, given as they stand, before any extra options.
class ContentCheckTest : public ToolTest
{
protected:
    // A small, complete content folder and the code's list of names for it.
    void WriteContent()
    {
        // The comment line and the blank line still count in the numbering. So cursor/cursor is
        // names.txt:4, the tap sound with its "?group=1000" is :5, and "string: windowtitle" is
        // :7, as the missing-name cases expect. A name without an extension, such as
        // cursor/cursor, is met by cursor/cursor.png.
        Write("names.txt", "# the code's names\n"
                           "scripts/config.lua\nscripts/mainloop.lua\ncursor/cursor\n"
                           "audio/sfx/tap.ogg?group=1000\n\nstring: windowtitle\n");
        // menu.lua's "#As written" label is not looked up here: only the two keys exist, and the
        // complete content still passes a strict check.
        Write("assets/strings.xml", StringTable({"windowtitle", "menu_title"}));
        Write("assets/scripts/config.lua",
              "width = 800; height = 600; fullscreen = false; cursor = true\n");
        Write("assets/scripts/mainloop.lua",
              "return function() DoMainWindow('scripts/windows/menu.lua') end\n");
        // The picture named inside the Lua comment is never written, yet the complete content
        // passes, so names in comments are not collected.
        Write("assets/scripts/windows/menu.lua",
              "-- 'nothing/in/comments.png' is asked for\n"
              "MakeDialog { Bitmap { image = 'common/gui/panel.png' },\n"
              "  Text { label = \"menu_title\" }, Text { label = \"#As written\" },\n"
              "  Button { graphics = { 'common/gui/button_up', 'common/gui/button_over' } } }\n"
              "SpawnParticleSystem('fx/glow.lua')\n");
        // Textures may be nested one table deep. A sound entry is a table of its name and,
        // optionally, a category such as 'music_type'.
        Write(
            "assets/level/spa_asset.lua",
            "LoadAssetsFromScript { textures = { 'common/gui/clock', { 'common/gui/clock_mask' } "
            "},\n"
            "  sounds = { { 'audio/sfx/tap.ogg' }, { 'audio/music/calm.ogg', 'music_type' } } }\n");
        // glow.lua names 'glow.xml' and the animation names "glow.png", both relative to fx/. The
        // missing case reports the name just as written, "glow.png".
        Write("assets/fx/glow.xml",
              "<sequence><img w=\"8\" h=\"8\" name=\"glow.png\"/></sequence>\n");
        Write("assets/fx/glow.lua", "SetTexture('glow.xml')\n"); // beside the effect
        // Each picture is only a 64 x 32 header with no pixels. This is enough for the check,
        // which passes the complete content.
        for (const char* picture :
             {"cursor/cursor.png", "common/gui/panel.png", "common/gui/button_up.png",
              "common/gui/button_over.png", "common/gui/clock.png", "common/gui/clock_mask.png",
              "fx/glow.png"})
            Write(std::string("assets/") + picture, PngHeader(64, 32));
        Write("assets/audio/sfx/tap.ogg", "OggS");
        Write("assets/audio/music/calm.ogg", "OggS");
    }

    // A catalogue of one level, "garden", with its map, day, asset lists, property table,
    // story, picture and music: a floor of three nodes, two entries, a chair, Jade and a
    // decoration whose picture the level's asset list names.
    void WriteCatalogue()
    {
        // strings.xml is rewritten with the catalogue's keys. story_garden_1_recap is asked for by
        // the level garden's day 1, as a day case shows when it is left out.
        Write("assets/strings.xml",
              StringTable({"windowtitle", "menu_title", "story_garden_1_recap", "garden_title",
                           "garden_story"}));
        Write("assets/scripts/activities/activities.lua",
              "levels = { { script = 'level/garden/garden', readableKey = 'garden',\n"
              "             propsTable = 'gardenProps' } }\nminigames = {}\n");
        // gardenProps has one day, sub1. Day 1's script is garden1.lua: the level's script with
        // the day number after it.
        Write("assets/scripts/activities/activityinitialization.lua",
              "gardenProps = { backgroundImage = 'level/garden/bg', bgm = "
              "'audio/music/garden.ogg',\n  sub1 = { minimumScore = 10,\n"
              "  entryStory = 'level/garden/story.lua' } }\n");
        // The map script's node numbers 0 to 2 all fall within floor.xml's three nodes.
        Write("assets/level/garden/garden.lua",
              "LoadNavigationGraph('level/garden/floor.xml')\n"
              "SetCustomerEntryNodes { { node = 0 }, { node = 1 } }\n"
              "StationWaitingChair { EntityName = 'Chair', node = 2, dispY = -0.5 }\n"
              "Jade { EntityName = 'Jade', restNode = 1 }\n"
              "Decoration { textureName = 'level/garden/pond.png', x = 5, y = 5 }\n");
        Write("assets/level/garden/floor.xml",
              "<graph><Nodes><n X=\"1\" Y=\"2\"/><n X=\"3\" Y=\"4\"/><n X=\"5\" Y=\"6\"/>"
              "</Nodes></graph>\n");
        Write("assets/level/garden/garden1.lua",
              "SetCustomerPatienceTimer(1000)\nRegisterCustomerHippie { count = 2 }\n");
        // The level's asset list must name the properties' bgm; a day case that drops it fails for
        // just that.
        Write("assets/level/garden/garden_asset.lua",
              "LoadAssetsFromScript { pictures = { 'level/garden/bg', 'level/garden/pond.png' },\n"
              "  sounds = { { 'audio/music/garden.ogg', 'music_type' } } }\n");
        Write("assets/level/garden/story.lua",
              "StoryPage { CountryBg = 'level/garden/pond.png', TitleText = 'garden_title',\n"
              "            ContentText = 'garden_story' }\n");
        Write("assets/level/garden/bg.png", PngHeader(800, 600));
        Write("assets/level/garden/pond.png", PngHeader(80, 60));
        Write("assets/audio/music/garden.ogg", "OggS");
    }

    // The check passes (line null) or fails with the line among its problems.
    void ExpectOutcome(const char* line) const
    {
        const TToolResult result = Check();
        if (line == nullptr) {
            EXPECT_EQ(result.mStatus, 0) << result.mErr;
            return;
        }
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_NE(result.mErr.find(line), std::string::npos) << result.mErr;
    }

    TToolResult Check(const std::vector<std::string>& more = {}) const
    {
        // Extra options go after the two positional arguments.
        std::vector<std::string> arguments{"assets", "names.txt"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Run("contentcheck", arguments);
    }
};

TEST_F(ContentCheckTest, CompleteContentPasses)
{
    WriteContent();
    // A strict check also fails on unused files, so its pass shows that something names every file
    // WriteContent writes.
    const TToolResult result = Check({"--strict"});
    EXPECT_EQ(result.mStatus, 0) << result.mErr << result.mOut;
    EXPECT_EQ(result.mErr, "");
    EXPECT_NE(result.mOut.find(" 0 problems, 0 files unused"), std::string::npos) << result.mOut;
}

TEST_F(ContentCheckTest, EachMissingNameFailsWithWhoAskedForIt)
{
    struct TCase
    {
        const char* mRemoved; // below assets/
        const char* mLine;    // the line expected on the standard error stream
    };
    const TCase cases[] = {
        {"cursor/cursor.png", "contentcheck: missing: cursor/cursor (asked for by the game's "
                              "code, names.txt:4)\n"},
        {"audio/sfx/tap.ogg", "contentcheck: missing: audio/sfx/tap.ogg?group=1000 (asked for "
                              "by the game's code, names.txt:5)\n"},
        {"scripts/windows/menu.lua",
         "contentcheck: missing: scripts/windows/menu.lua (asked for by scripts/mainloop.lua)\n"},
        {"common/gui/button_over.png", "contentcheck: missing: common/gui/button_over (asked for "
                                       "by scripts/windows/menu.lua)\n"},
        {"common/gui/clock_mask.png",
         "contentcheck: missing: common/gui/clock_mask (asked for by level/spa_asset.lua "
         "(LoadAssetsFromScript))\n"},
        {"audio/music/calm.ogg", "contentcheck: missing: audio/music/calm.ogg (asked for by "
                                 "level/spa_asset.lua (LoadAssetsFromScript))\n"},
        {"fx/glow.png", "contentcheck: missing: glow.png (asked for by fx/glow.xml)\n"},
        {"strings.xml", "contentcheck: missing string: windowtitle (asked for by the game's "
                        "code, names.txt:7; no strings.xml)\n"},
    };
    // Each case starts again from the complete content: WriteContent rewrites every file,
    // including the one removed by the case before.
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mRemoved);
        WriteContent();
        // The ASSERT also proves that WriteContent had written the file the case removes.
        ASSERT_TRUE(fs::remove(mFolder / "assets" / test.mRemoved));
        const TToolResult result = Check();
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_NE(result.mErr.find(test.mLine), std::string::npos) << result.mErr;
    }
}

TEST_F(ContentCheckTest, StartUpScriptsMustGiveWhatTheGameReads)
{
    struct TCase
    {
        const char* mFile;
        const char* mText;
        const char* mLine;
    };
    // The config case expects both lines, one after the other in this order, from a single run.
    const TCase cases[] = {
        {"scripts/config.lua", "width = 800; height = '600'; fullscreen = 0; cursor = true",
         "contentcheck: scripts/config.lua: \"height\" is not a number\n"
         "contentcheck: scripts/config.lua: \"fullscreen\" is not a boolean\n"},
        {"scripts/mainloop.lua", "DoMainWindow = 1",
         "contentcheck: scripts/mainloop.lua: returns no function for the dialog flow\n"},
        {"scripts/mainloop.lua", "return function() end end",
         "contentcheck: scripts/mainloop.lua: does not compile: "},
        {"scripts/config.lua", "width = Missing()", "contentcheck: scripts/config.lua: fails: "},
        {"level/spa_asset.lua", "LoadAssetsFromScript { sounds = { { 'a.ogg', 'loud_type' } } }",
         "contentcheck: level/spa_asset.lua: fails: the sound a.ogg has the category "
         "\"loud_type\", which the game does not know\n"},
        {"level/spa_asset.lua", "while true do end", "contentcheck: level/spa_asset.lua: fails: "},
        {"scripts/windows/menu.lua", "Text { label = 'menu_later' }",
         "contentcheck: missing string: menu_later (asked for by scripts/windows/menu.lua; not "
         "in strings.xml)\n"},
    };
    // The endless loop still ends in a "fails: " line, so the check stops a script that never
    // returns instead of hanging.
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mText);
        WriteContent();
        Write(std::string("assets/") + test.mFile, test.mText);
        const TToolResult result = Check();
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_NE(result.mErr.find(test.mLine), std::string::npos) << result.mErr;
    }
}

// A catalogue whose level unlocks dress detail 2, and properties whose first day unlocks
// detail 1.
constexpr const char* kDetailLevel =
    "levels = { { script = 'level/garden/garden', readableKey = 'garden',\n"
    "             propsTable = 'gardenProps', dressDetail = 2 } }\nminigames = {}\n";
// The properties of WriteCatalogue, with dressDetail 1 on day 1.
constexpr const char* kDetailDay =
    "gardenProps = { backgroundImage = 'level/garden/bg', bgm = 'audio/music/garden.ogg',\n"
    "  sub1 = { minimumScore = 10, dressDetail = 1,\n"
    "  entryStory = 'level/garden/story.lua' } }\n";

TEST_F(ContentCheckTest, EachLevelOfTheCatalogueHasItsScriptsPropertiesPictureAndMusic)
{
    WriteContent();
    WriteCatalogue();
    // A strict pass here shows that something names every file of the catalogue as well.
    const TToolResult complete = Check({"--strict"});
    EXPECT_EQ(complete.mStatus, 0) << complete.mErr << complete.mOut;

    struct TCase
    {
        const char* mFile; // below assets/
        const char* mText; // null: the file is removed
        const char* mLine;
    };
    const TCase cases[] = {
        {"level/garden/garden.lua", nullptr,
         "contentcheck: missing: level/garden/garden.lua (asked for by the catalogue's level "
         "garden)\n"},
        {"level/garden/garden_asset.lua", nullptr,
         "contentcheck: missing: level/garden/garden_asset.lua (asked for by the catalogue's "
         "level garden)\n"},
        {"level/garden/bg.png", nullptr,
         "contentcheck: missing: level/garden/bg (asked for by the catalogue's level garden's "
         "properties)\n"},
        {"audio/music/garden.ogg", nullptr,
         "contentcheck: missing: audio/music/garden.ogg (asked for by the catalogue's level "
         "garden's properties)\n"},
        {"scripts/activities/activityinitialization.lua", "harbourProps = {}",
         "contentcheck: scripts/activities/activityinitialization.lua: no table gardenProps (the "
         "properties of the catalogue's level garden)\n"},
        {"scripts/activities/activities.lua", "levels = { { readableKey = 'garden' } }",
         "contentcheck: scripts/activities/activities.lua: level 1 has no \"readableKey\" or no "
         "\"script\"\n"},
        {"scripts/activities/activities.lua", "levels = 'garden'",
         "contentcheck: scripts/activities/activities.lua: \"levels\" is not a table\n"},
        {"scripts/activities/activityinitialization.lua", "gardenProps = Missing()",
         "contentcheck: scripts/activities/activities.lua: fails: "
         "scripts/activities/activityinitialization.lua: "},
        // A dress detail won is a variant of the dressing room: picture, thumbnail, layer.
        {"scripts/activities/activities.lua", kDetailLevel,
         "contentcheck: missing: level/customization/texture/jade_detail2 (asked for by the "
         "catalogue's level garden (dressDetail 2))\n"},
        {"scripts/activities/activities.lua", kDetailLevel,
         "contentcheck: missing: level/customization/texture/jade_detail2_anim (asked for by "
         "the catalogue's level garden (dressDetail 2))\n"},
        {"scripts/activities/activityinitialization.lua", kDetailDay,
         "contentcheck: missing: level/customization/texture/jade_detail1_thumb (asked for by "
         "the catalogue's level garden, day 1 (dressDetail 1))\n"},
    };
    // Each case rebuilds the content and the catalogue, then removes one file or rewrites it with
    // the case's text.
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mFile);
        WriteContent();
        WriteCatalogue();
        if (test.mText == nullptr)
            ASSERT_TRUE(fs::remove(mFolder / "assets" / test.mFile));
        else
            Write(std::string("assets/") + test.mFile, test.mText);
        const TToolResult result = Check();
        // kDetailLevel appears twice because one run reports both the detail 2 picture and its
        // _anim layer, each as a line of its own.
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_NE(result.mErr.find(test.mLine), std::string::npos) << result.mErr;
    }
    // With the variants' pictures the same unlocks pass.
    SCOPED_TRACE("the detail variants shipped");
    WriteContent();
    WriteCatalogue();
    Write("assets/scripts/activities/activities.lua", kDetailLevel);
    Write("assets/scripts/activities/activityinitialization.lua", kDetailDay);
    // Six pictures: jade_detail1.png, jade_detail1_thumb.png, jade_detail1_anim.png and the same
    // three for detail 2. Leaving any one out gives the missing line of the cases above.
    for (const char* variant : {"jade_detail1", "jade_detail2"})
        for (const char* end : {".png", "_thumb.png", "_anim.png"})
            Write(std::string("assets/level/customization/texture/") + variant + end,
                  PngHeader(8, 8));
    ExpectOutcome(nullptr);
}

// The days of a spa level: each day script runs after the map script as the game runs
// them, and what the level asks of its floor, its staff and its asset lists must hold.
TEST_F(ContentCheckTest, EachDayOfASpaLevelKeepsTheRulesOfItsFloorStaffAndAssetLists)
{
    // The two pieces make up the map script; the cases put them in other orders or change one.
    const std::string floor = "LoadNavigationGraph('level/garden/floor.xml')\n";
    const std::string entries = "SetCustomerEntryNodes { { node = 0 }, { node = 1 } }\n";
    struct TCase
    {
        const char* mFile; // below assets/
        std::string mText; // empty: the file is removed
        const char* mLine; // null: the check passes
    };
    // In { 0, 1, 2, 3 } the customer places count from 1. So place 4 is node 3, past the floor's
    // nodes 0 to 2. Six places exceed the limit of 5 even though every node is valid.
    const TCase cases[] = {
        {"level/garden/garden.lua", entries + floor,
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua): "
         "LoadNavigationGraph is not the map script's first call\n"},
        {"level/garden/garden.lua", floor + "SetCustomerEntryNodes { { node = 1 }, { node = 2 } }",
         "contentcheck: level/garden/garden.lua: needs at least two customer entry nodes, node 0 "
         "among them\n"},
        {"level/garden/garden.lua", floor + "SetCustomerEntryNodes { { node = 0 } }",
         "contentcheck: level/garden/garden.lua: needs at least two customer entry nodes, node 0 "
         "among them\n"},
        {"level/garden/garden.lua",
         floor + entries +
             "StationCashRegister { EntityName = 'Till', node = 2,\n"
             "  customerNodes = { 0, 1, 2, 3 } }\n",
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua): "
         "StationCashRegister Till's customer place 4 is node 3, but level/garden/floor.xml has "
         "3 nodes\n"},
        {"level/garden/garden.lua",
         floor + entries +
             "StationCashRegister { EntityName = 'Till', node = 2,\n"
             "  customerNodes = { 0, 1, 2, 1, 0, 2 } }\n",
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua): "
         "StationCashRegister Till has more than 5 customer places\n"},
        {"level/garden/garden1.lua", "Janitor { EntityName = 'Janitor', restNode = -1 }",
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua): Janitor "
         "Janitor's rest place is node -1, but level/garden/floor.xml has 3 nodes\n"},
        {"level/garden/garden1.lua",
         "FoodHelper { EntityName = 'Helper', restNode = 1 }\n"
         "StationFoodTable { EntityName = 'Tea', node = 2 }\n",
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua): the "
         "FoodHelper comes before a food table\n"},
        {"level/garden/garden1.lua",
         "StationFoodTable { EntityName = 'Tea', node = 2 }\n"
         "FoodHelper { EntityName = 'Helper', restNode = 1 }\n",
         nullptr},
        {"level/garden/garden1.lua", "SetVillainSpyingNodes(0, 2)",
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua): the villain's "
         "first spying node is 0: he never comes\n"},
        {"level/garden/garden1.lua", "StationSauna { EntityName = 'Sauna', node = 1 }",
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua) fails: "},
        {"level/garden/garden1.lua", "RegisterCustomerAstronaut { count = 1 }",
         "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua) fails: "},
        {"level/garden/garden1.lua",
         "Decoration { EntityName = 'Stones', textureName = 'common/stones.png' }",
         "contentcheck: level/garden/garden1.lua: Decoration Stones shows common/stones.png, "
         "which none of the day's asset lists names\n"},
        // A day's own list counts the days from 0 (the second case's file stays for the
        // cases after it).
        {"level/garden/garden1_asset.lua", "LoadAssetsFromScript { { 'common/stones.png' } }",
         "contentcheck: level/garden/garden1.lua: Decoration Stones shows common/stones.png, "
         "which none of the day's asset lists names\n"},
        {"level/garden/garden0_asset.lua", "LoadAssetsFromScript { { 'common/stones.png' } }",
         nullptr},
        {"level/garden/garden_asset.lua",
         "LoadAssetsFromScript { { 'level/garden/bg', 'level/garden/pond.png' } }",
         "contentcheck: the catalogue's level garden's properties name audio/music/garden.ogg, "
         "which level/garden/garden_asset.lua does not list\n"},
        {"level/garden/garden1.lua", "",
         "contentcheck: missing: level/garden/garden1.lua (asked for by the catalogue's level "
         "garden, day 1)\n"},
        {"level/garden/garden.lua", "SetCustomerEntryNodes { { node = 0 }, { node = 1 } }",
         "contentcheck: level/garden/garden.lua: loads no floor (LoadNavigationGraph)\n"},
        {"level/garden/floor.xml",
         "<graph><Nodes><n X=\"1\" Y=\"2\"/> <!-- the door --> <n X=\"3\" Y=\"4\"/>"
         "<n X=\"5\" Y=\"6\"/></Nodes></graph>\n",
         "contentcheck: level/garden/floor.xml: a comment among the nodes, which the game reads "
         "as a node at (0, 0) and so numbers the nodes after it wrongly\n"},
        {"strings.xml", StringTable({"windowtitle", "menu_title", "garden_title", "garden_story"}),
         "contentcheck: missing string: story_garden_1_recap (asked for by the catalogue's level "
         "garden, day 1; not in strings.xml)\n"},
        {"level/garden/story.lua", "StoryPage { TitleText = 'garden_later' }",
         "contentcheck: missing string: garden_later (asked for by level/garden/story.lua; not "
         "in strings.xml)\n"},
        {"level/garden/story.lua", "",
         "contentcheck: missing: level/garden/story.lua (asked for by the catalogue's level "
         "garden, day 1)\n"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.mFile) + ": " + test.mText);
        WriteContent();
        WriteCatalogue();
        if (test.mText.empty())
            ASSERT_TRUE(fs::remove(mFolder / "assets" / test.mFile));
        else
            Write(std::string("assets/") + test.mFile, test.mText);
        // True for garden1_asset.lua and garden0_asset.lua, but not for the level's own list. For
        // those, the day script is rewritten so that its only decoration is the one the day's list
        // must name.
        const bool dayAsset = std::string(test.mFile).find("_asset") != std::string::npos &&
                              std::string(test.mFile) != "level/garden/garden_asset.lua";
        if (dayAsset) // the decoration that the day's own list names
            Write("assets/level/garden/garden1.lua",
                  "Decoration { EntityName = 'Stones', textureName = 'common/stones.png' }");
        // The stones picture is always written, so a case never fails because it is missing, only
        // because of the asset lists.
        Write("assets/common/stones.png", PngHeader(8, 8));
        ExpectOutcome(test.mLine);
    }
}

// A cash register needs a queue place for every customer it may hold on each day: its
// base capacity and one more for each upgrade on sale by then.
TEST_F(ContentCheckTest, EachTillHasAQueuePlaceForEveryCustomerItsUpgradesLetQueue)
{
    // Three customer nodes count as 2 queue places in the expected message, and four nodes as 3.
    const std::string twoPlaces = "{ 0, 1, 2 }";
    const std::string threePlaces = "{ 0, 1, 2, 1 }";
    // Base capacity 2 plus one capacityIncrement of 1 for the one upgrade on sale by day 1 makes 3
    // customers. twoPlaces gives 2 places and fails; threePlaces gives 3 and passes.
    const std::string problem =
        "contentcheck: the catalogue's level garden, day 1: StationCashRegister Till has 2 queue "
        "places, but the upgrades on sale by then let 3 customers queue\n";
    struct TCase
    {
        std::string mNodes;   // the till's customerNodes
        const char* mUpgrade; // the upgrade's EntityName, Level and SubLevel
        const char* mLine;    // null: the check passes
    };
    const TCase cases[] = {
        {twoPlaces, "'Till', Level = 1, SubLevel = 1", problem.c_str()},
        {threePlaces, "'Till', Level = 1, SubLevel = 1", nullptr},
        {twoPlaces, "'Till', Level = 1, SubLevel = 2", nullptr}, // on sale after the day
        {twoPlaces, "'Till', Level = 2, SubLevel = 1", nullptr}, // a later level's
        {twoPlaces, "'Chair', Level = 1, SubLevel = 1", nullptr},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mNodes + " " + test.mUpgrade);
        WriteContent();
        WriteCatalogue();
        // The day's script is replaced, so the till on node 1 is the only thing the day places.
        Write("assets/level/garden/garden1.lua",
              "StationCashRegister { EntityName = 'Till', node = 1, customerNodes = " +
                  test.mNodes + " }\n");
        Write("assets/level/stationconfiguration.lua",
              "SetStationConfiguration { StationCashRegister = {\n"
              "  BaseConfiguration = { baseCapacity = 2 },\n"
              "  Upgrades = { { capacityIncrement = 1 }, { capacityIncrement = 1 } } } }\n");
        // The case's text fills in which station, level and day the one registered upgrade belongs
        // to.
        Write("assets/level/upgrades.lua", std::string("RegisterUpgrade { EntityName = ") +
                                               test.mUpgrade + ", UpgradeState = '2' }\n");
        ExpectOutcome(test.mLine);
    }
}

// What a day places in its room stands clear of everything else and inside the room:
// pictures count by their visible pixels, a station stands its picture's size times
// (dispX, dispY) from its node, a queue place on its node, a decoration at its (x, y).
TEST_F(ContentCheckTest, WhatADayPlacesStandsClearOfEverythingElseAndInsideTheRoom)
{
    // An RGBA picture, clear but for the rectangle (left, top, width, height).
    const auto picture = [](int width, int height, int left, int top, int seenWidth,
                            int seenHeight) {
        // Every byte outside the rectangle is 0, so those pixels are fully transparent. Inside,
        // all four channels are 0xc0.
        TPngSpec spec;
        spec.width = width;
        spec.height = height;
        spec.rows.assign(static_cast<size_t>(width * height * 4), 0);
        // Byte (y * width + x) * 4 + channel: for a 60-wide picture, pixel (10, 10) starts at byte
        // 2440.
        for (int y = top; y < top + seenHeight; ++y)
            for (int x = left; x < left + seenWidth; ++x)
                for (int channel = 0; channel < 4; ++channel)
                    spec.rows[static_cast<size_t>((y * width + x) * 4 + channel)] = 0xc0;
        return EncodePng(spec);
    };
    const std::string day =
        "contentcheck: level/garden/garden1.lua (after level/garden/garden.lua): ";
    // Node 2 stands at (200, 300), node 3 at (236, 300), node 4 at (236, 325); the chair
    // on node 2 shows at (180, 270) to (220, 290).
    struct TCase
    {
        const char* mPlaced; // the day script
        std::string mLine;   // empty: the check passes
    };
    // With dispX -0.2, Chair2 moves 0.2 x 60 = 12 pixels left of node 3. Its visible part spans x
    // 204 to 244, over the chair's 180 to 220 by 16, and by all 20 of the height.
    const TCase cases[] = {
        // The whole pictures overlap by 24 pixels, their visible parts by 4: the tolerance.
        {"StationWaitingChair { EntityName = 'Chair2', node = 3, dispY = 0 }", ""},
        {"StationWaitingChair { EntityName = 'Chair2', node = 3, dispX = -0.2, dispY = 0 }",
         day + "StationWaitingChair Chair and StationWaitingChair Chair2 overlap by 16 x 20 "
               "pixels\n"},
        {"Decoration { EntityName = 'Pond', textureName = 'level/garden/plant.png', x = 230, "
         "y = 300 }",
         day + "StationWaitingChair Chair and Decoration Pond overlap by 10 x 20 pixels\n"},
        {"Decoration { EntityName = 'Pond', textureName = 'level/garden/plant.png', x = 780, "
         "y = 300 }",
         ""},
        {"Decoration { EntityName = 'Pond', textureName = 'level/garden/plant.png', x = 790, "
         "y = 300 }",
         day + "Decoration Pond reaches out of the room: it covers (770, 270) to (810, 290) of "
               "800 x 600\n"},
        {"StationCashRegister { EntityName = 'Till', node = 3, dispY = 0.5, "
         "customerNodes = { 1, 4 } }",
         ""},
        // Without dispY the till stands a picture's height below its node, over the mat.
        {"StationCashRegister { EntityName = 'Till', node = 3, customerNodes = { 1, 4 } }",
         day + "StationCashRegister Till and StationCashRegister Till's queue place 1 overlap by "
               "20 x 5 pixels\n"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mPlaced);
        WriteContent();
        WriteCatalogue();
        Write("assets/level/garden/garden.lua",
              "LoadNavigationGraph('level/garden/floor.xml')\n"
              "SetCustomerEntryNodes { { node = 0 }, { node = 1 } }\n"
              "StationWaitingChair { EntityName = 'Chair', node = 2, dispY = 0 }\n");
        // Nodes 0 and 1 are the entries at the bottom corners of the room, clear of everything the
        // cases place.
        Write("assets/level/garden/floor.xml",
              "<graph><Nodes><n X=\"10\" Y=\"580\"/><n X=\"790\" Y=\"580\"/>"
              "<n X=\"200\" Y=\"300\"/><n X=\"236\" Y=\"300\"/><n X=\"236\" Y=\"325\"/>"
              "</Nodes></graph>\n");
        Write("assets/level/garden/garden1.lua", test.mPlaced);
        Write("assets/level/garden/garden_asset.lua",
              "LoadAssetsFromScript { pictures = { 'level/garden/bg', 'level/garden/pond.png',\n"
              "  'level/garden/plant.png' },\n"
              "  sounds = { { 'audio/music/garden.ogg', 'music_type' } } }\n");
        // Pictures 60 x 40 whose visible part is the middle 40 x 20, and the queue place's
        // mat of 20 x 5, wholly visible.
        for (const char* file : {"common/stations/waitingchair/1.png",
                                 "common/stations/cashregister/1.png", "level/garden/plant.png"})
            Write(std::string("assets/") + file, picture(60, 40, 10, 10, 40, 20));
        // The mat is wholly visible, so its full 20 x 5 counts; the till without dispY covers all
        // of it.
        Write("assets/common/stations/cashregisterslot/1.png", picture(20, 5, 0, 0, 20, 5));
        const TToolResult result = Check();
        if (test.mLine.empty()) {
            EXPECT_EQ(result.mStatus, 0) << result.mErr;
            continue;
        }
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_NE(result.mErr.find(test.mLine), std::string::npos) << result.mErr;
    }
}

// A known problem is listed apart and fails nothing; a known line that no problem
// matches any more fails the check, so that the list only shrinks.
TEST_F(ContentCheckTest, KnownProblemsFailNothingAndStaleOnesFail)
{
    // The problem as the check prints it, without the "contentcheck: " prefix and the newline.
    // This is the form a known.txt line takes.
    const std::string problem = "missing string: menu_later (asked for by "
                                "scripts/windows/menu.lua; not in strings.xml)";
    struct TCase
    {
        std::string mList; // the known problems
        bool mMenuLater;   // the menu asks for a label strings.xml lacks
        int mStatus;
        const char* mOut; // in the standard output
        const char* mErr; // in the standard error stream (null: nothing)
    };
    // The cases show four rules in turn. Comment and blank lines in the list are passed over, and
    // a "\r\n" ending still matches. The same problem fails when the list is empty, and a known
    // line whose problem no longer occurs fails as stale.
    const TCase cases[] = {
        {"# none yet\n\n" + problem + "\n", true, 0,
         "contentcheck: known: missing string: "
         "menu_later",
         nullptr},
        {problem + "\r\n", true, 0, "1 problems known from known.txt", nullptr},
        {"", true, 1, "0 problems known from known.txt",
         "contentcheck: missing string: menu_later"},
        {problem + "\n", false, 1, "0 problems known from known.txt",
         "contentcheck: known.txt no longer happens: missing string: menu_later"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mList);
        WriteContent();
        // This menu.lua asks for menu_later, which strings.xml lacks, and keeps every other name
        // of the original, so that problem is the only one.
        if (test.mMenuLater)
            Write("assets/scripts/windows/menu.lua",
                  "MakeDialog { Bitmap { image = 'common/gui/panel.png' },\n"
                  "  Text { label = 'menu_later' },\n"
                  "  Button { graphics = { 'common/gui/button_up', 'common/gui/button_over' } } }\n"
                  "SpawnParticleSystem('fx/glow.lua')\n");
        Write("known.txt", test.mList);
        const TToolResult result = Check({"--known", "known.txt"});
        EXPECT_EQ(result.mStatus, test.mStatus) << result.mErr;
        EXPECT_NE(result.mOut.find(test.mOut), std::string::npos) << result.mOut;
        if (test.mErr == nullptr)
            EXPECT_EQ(result.mErr, "");
        else
            EXPECT_NE(result.mErr.find(test.mErr), std::string::npos) << result.mErr;
    }
    // A known list that cannot be read fails with 1. --known with no file after it is a usage
    // error, status 2.
    EXPECT_EQ(Check({"--known", "missing.txt"}).mStatus, 1);
    EXPECT_EQ(Check({"--known"}).mStatus, 2);
}

TEST_F(ContentCheckTest, UnusedFilesAreListedAndFailOnlyAStrictCheck)
{
    WriteContent();
    // Nothing names spare.png. The report goes to standard output, and it fails only the strict
    // run below.
    Write("assets/common/gui/spare.png", PngHeader(8, 8));
    const TToolResult plain = Check();
    EXPECT_EQ(plain.mStatus, 0) << plain.mErr;
    EXPECT_NE(plain.mOut.find("contentcheck: unused: common/gui/spare.png (no script, animation "
                              "or code names it)\n"),
              std::string::npos)
        << plain.mOut;
    EXPECT_EQ(Check({"--strict"}).mStatus, 1);
}

TEST_F(ContentCheckTest, PicturesOverTheLimitNeedTheSlowOption)
{
    WriteContent();
    // 1025 is one pixel over the 1024 limit on one side.
    Write("assets/common/gui/panel.png", PngHeader(1025, 600));
    const TToolResult large = Check();
    EXPECT_EQ(large.mStatus, 1);
    EXPECT_NE(large.mErr.find("contentcheck: common/gui/panel.png: 1025 x 600 pixels, larger than "
                              "1024 a side"),
              std::string::npos)
        << large.mErr;
    // The "?slow" suffix lets the large panel pass. The rewritten menu.lua no longer spawns
    // fx/glow.lua, which only a strict check would refuse as unused.
    Write("assets/scripts/windows/menu.lua",
          "MakeDialog { Bitmap { image = 'common/gui/panel.png?slow' },"
          " Text { label = 'menu_title' } }");
    // more.lua keeps the two buttons named once menu.lua no longer names them.
    Write("assets/scripts/windows/more.lua", "Buttons = { 'common/gui/button_up', "
                                             "'common/gui/button_over' }");
    const TToolResult slow = Check();
    EXPECT_EQ(slow.mStatus, 0) << slow.mErr;
}

// The promises the minigames rely on: each broken one fails naming the file and what is
// wrong, and the same file keeping it passes.
TEST_F(ContentCheckTest, ScriptsAndAnimationsKeepThePromisesTheMinigamesRelyOn)
{
    const std::string turn = "<sequence name=\"gardener\"><framelist>\n"
                             "<frame x=\"0\" y=\"0\" w=\"8\" h=\"8\" name=\"stand\"%1/>\n"
                             "<frame x=\"8\" y=\"0\" w=\"8\" h=\"8\" name=\"turn\"%2/>\n"
                             "</framelist><script luascript=\"function Turn() delay(70) "
                             "frames{1,2,1} end\"/></sequence>\n";
    // Turn puts its arguments in place of each frame's closing "/>". Passing "/>" leaves a plain
    // frame, and withBasket closes the frame with a "basket" anchor inside it.
    const auto Turn = [&turn](const std::string& first, const std::string& second) {
        std::string text = turn;
        text.replace(text.find("%1/>"), 4, first);
        text.replace(text.find("%2/>"), 4, second);
        return text;
    };
    const std::string withBasket = "><anchor name=\"basket\" x=\"4\" y=\"0\"/></frame>";
    struct TCase
    {
        const char* mFile; // below assets/
        std::string mBroken;
        std::string mKept;
        const char* mLine; // the line the broken one gives
    };
    // Key frames with index 0 and 10 run 11 frames, 0 to 10. Adding index 15 makes 16, the least
    // allowed. Leaving out repeatCount passes where 0 repeats for ever.
    const TCase cases[] = {
        {"level/meditation/meditation1.lua",
         "CreateRelaxingThoughts { { speed = 20 }, { speed = 30 } }\n",
         "CreateRelaxingThoughts { { speed = 20, scale = 1 }, { speed = 30, scale = 0.8 } }\n",
         "contentcheck: level/meditation/meditation1.lua: CreateRelaxingThoughts gives no "
         "\"scale\"\n"},
        {"level/meditation/meditation2.lua",
         "-- scale is given below\nCreateStressingThoughts { speed = 40 }\n",
         "CreateStressingThoughts { speed = 40, scale = 1.2 }\n",
         "contentcheck: level/meditation/meditation2.lua: CreateStressingThoughts gives no "
         "\"scale\"\n"},
        {"level/meditation/meditation3.lua",
         "calm = { speed = 20, scaled = 1 }\nCreateRelaxingThoughts(calm)\n",
         "calm = { speed = 20 }\ncalm.scale = 1\nCreateRelaxingThoughts(calm)\n",
         "contentcheck: level/meditation/meditation3.lua: CreateRelaxingThoughts gives no "
         "\"scale\"\n"},
        {"level/sandalwood/texture/animations.lua",
         "CommandEnter = { keyframes = { { index = 0 }, { index = 10 } } }\n",
         "CommandEnter = { keyframes = { { index = 0 }, { index = 10 }, { index = 15 } } }\n",
         "contentcheck: level/sandalwood/texture/animations.lua: CommandEnter runs 11 key "
         "frames, fewer than 16\n"},
        {"level/sandalwood/texture/lose.lua",
         "LoseCatch = { repeatCount = 0, keyframes = { { index = 0 }, { index = 14 } } }\n",
         "LoseCatch = { keyframes = { { index = 0 }, { index = 14 } } }\n",
         "contentcheck: level/sandalwood/texture/lose.lua: LoseCatch repeats for ever "
         "(repeatCount 0); it must end\n"},
        {"level/sandalwood/texture/gardener.xml", Turn("/>", "/>"), Turn(withBasket, withBasket),
         "contentcheck: level/sandalwood/texture/gardener.xml: Turn plays frame 2, which "
         "carries no \"basket\" point\n"},
        {"level/sandalwood/texture/gardener2.xml", Turn(withBasket, "/>"),
         Turn(withBasket, withBasket),
         "contentcheck: level/sandalwood/texture/gardener2.xml: Turn plays frame 2, which "
         "carries no \"basket\" point\n"},
        {"level/mixer/texture/wheel_completed_particle.lua",
         "-- Done() is never reached\nfunction Update(dt) end\n",
         "function Update(dt)\n    Done()\nend\n",
         "contentcheck: level/mixer/texture/wheel_completed_particle.lua: never calls Done(), "
         "and the minigame waits for it\n"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mFile);
        WriteContent();
        Write(std::string("assets/") + test.mFile, test.mBroken);
        ExpectOutcome(test.mLine);
        Write(std::string("assets/") + test.mFile, test.mKept);
        ExpectOutcome(nullptr);
        // The case's file is removed, so later cases do not carry it.
        fs::remove(mFolder / "assets" / test.mFile);
    }
    // A tier's script may pass a table that its minigame's script, run before it, builds.
    SCOPED_TRACE("a table built by the script run before");
    WriteContent();
    // worry is built only by meditation.lua. Each outcome shows that meditation.lua runs first and
    // that its table is what the tier's call receives.
    Write("assets/level/meditation/meditation1.lua", "worry.count = 4\n"
                                                     "CreateStressingThoughts(worry)\n");
    Write("assets/level/meditation/meditation.lua", "worry = { speed = 40 }\n");
    ExpectOutcome("contentcheck: level/meditation/meditation1.lua: CreateStressingThoughts "
                  "gives no \"scale\"\n");
    Write("assets/level/meditation/meditation.lua", "worry = { speed = 40, scale = 1 }\n");
    ExpectOutcome(nullptr);
}

// The build's content, with the cursor taken away, fails naming it.
TEST_F(ContentCheckTest, TheBuildsContentPassesAndFailsWithoutItsCursor)
{
    const fs::path assets = mFolder / "assets";
    // The build's assets must already exist under the binary folder; the copy lets the test remove
    // the cursor without touching them.
    fs::copy(fs::path(VELMORA_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    const std::string names =
        std::string(VELMORA_SOURCE_DIR) + "/tools/contentcheck/code-names.txt";
    const std::string known =
        std::string(VELMORA_SOURCE_DIR) + "/tools/contentcheck/known-layout-problems.txt";
    // The build's known layout problems are given, so only new ones fail the whole content.
    const TToolResult whole = Run("contentcheck", {"assets", names, "--known", known});
    EXPECT_EQ(whole.mStatus, 0) << whole.mErr;
    ASSERT_TRUE(fs::remove(assets / "cursor/cursor.png"));
    const TToolResult without = Run("contentcheck", {"assets", names, "--known", known});
    EXPECT_EQ(without.mStatus, 1);
    EXPECT_NE(
        without.mErr.find("contentcheck: missing: cursor/cursor (asked for by the game's code, "
                          "code-names.txt:"),
        std::string::npos)
        << without.mErr;
}

// Each text a window shows, laid out in its box: a label, the texts the code's list says
// the code writes there ({PATTERN} for every key it matches), a button's label in its
// picture. Window places follow the toolkit (kMax: to the parent's far edge); a part that
// another script reads with ReadFile is laid out with what that script gives it.
TEST_F(ContentCheckTest, EveryTextMustFitTheWindowThatShowsIt)
{
    WriteContent();
    Write("assets/strings.xml",
          StringTableOf(
              {{"windowtitle", "Spa"},
               {"menu_title", "Menu"},
               {"note_short", "A short note."},
               {"note_long", "A note far too long for the single line its box holds"},
               {"note_word", "Supercalifragilisticexpialidocious"},
               {"ok", "OK"},
               {"ok_long", "A button label of far too many words to stand in its picture"}}));
    Write("assets/common/gui/wide_button.png", PngHeader(120, 40));
    // The card is 200 wide, and txtNote starts 10 in with w = kMax, so its box is 200 - 10 = 190
    // by 20, as the expected messages say.
    Write("assets/scripts/windows/note.lua",
          "gPart = { label = 'ok' }\n"
          "MakeDialog { Window { name = 'card', x = 100, y = 100, w = 200, h = 80,\n"
          "  Text { name = 'txtNote', x = 10, y = 10, w = kMax, h = 20,\n"
          "         label = '#' .. GetString('note_short') },\n"
          "  YoltButton { name = 'btnOk', x = 0, y = 40, label = 'ok',\n"
          "               graphics = { 'common/gui/wide_button.png' } } } }\n"
          "ReadFile('scripts/windows/part.lua')\n");
    // Laid out alone it fails (gPart is the caller's): only a part of note.lua.
    Write("assets/scripts/windows/part.lua",
          "MakeDialog { YoltButton { name = 'btnPart', x = 0, y = 0, label = gPart.label,\n"
          "                          graphics = { 'common/gui/wide_button.png' } } }\n");
    // The "text:" entry is names.txt:6, so the txtGone entry appended later is names.txt:7.
    // {note_*} matches note_short, note_long and note_word alike.
    const char* names = "scripts/config.lua\nscripts/mainloop.lua\ncursor/cursor\n"
                        "audio/sfx/tap.ogg?group=1000\nstring: windowtitle\n"
                        "text: scripts/windows/note.lua txtNote {note_*}\n";
    Write("names.txt", names);
    const TToolResult fits = Check();
    const std::string box = "scripts/windows/note.lua, window txtNote (190 x 20, the built-in "
                            "font 16): ";
    EXPECT_EQ(fits.mStatus, 1);
    EXPECT_NE(fits.mErr.find("contentcheck: text does not fit: " + box + "note_long: 2 lines"),
              std::string::npos)
        << fits.mErr;
    EXPECT_NE(fits.mErr.find("contentcheck: text does not fit: " + box +
                             "note_word: the word \"Supercalifragilisticexpialidocious\" is "
                             "wider than the box"),
              std::string::npos)
        << fits.mErr;
    // note_short fits. part.lua, laid out with gPart.label 'ok' from note.lua, reports nothing
    // either.
    EXPECT_EQ(fits.mErr.find("note_short"), std::string::npos) << fits.mErr;
    EXPECT_EQ(fits.mErr.find("part.lua"), std::string::npos) << fits.mErr;

    // A button's label in its picture; a window the list names that the script lacks; a
    // window script that fails.
    Write("assets/scripts/windows/part.lua",
          "MakeDialog { YoltButton { name = 'btnPart', x = 0, y = 0, label = 'ok_long',\n"
          "                          graphics = { 'common/gui/wide_button.png' } } }\n");
    Write("assets/scripts/windows/broken.lua", "MakeDialog { Text { x = gMissing.x } }\n");
    // "#Back" on a button is reported as text of the script; "#12", a number, is not.
    Write("assets/scripts/windows/english.lua",
          "MakeDialog { YoltButton { name = 'btnBack', label = '#Back',\n"
          "                          graphics = { 'common/gui/wide_button.png' } },\n"
          "  Text { name = 'txtCount', x = 0, y = 0, w = 100, h = 20, label = '#12' } }\n");
    // txtGone names a window that note.lua never makes.
    Write("names.txt", std::string(names) + "text: scripts/windows/note.lua txtGone 12\n");
    const TToolResult more = Check();
    EXPECT_EQ(more.mStatus, 1);
    EXPECT_EQ(more.mErr.find("txtCount"), std::string::npos) << "a number is no word";
    for (const std::string line :
         {"contentcheck: text does not fit: scripts/windows/part.lua, window btnPart (120 x 40, "
          "the built-in font 15): ok_long: ",
          "contentcheck: text fit: names.txt:7: scripts/windows/note.lua makes no text window "
          "txtGone\n",
          "contentcheck: text fit: scripts/windows/broken.lua cannot be laid out: ",
          "contentcheck: text as written: scripts/windows/english.lua, window btnBack: the "
          "button's label \"#Back\" is text of the script; give it a key of strings.xml\n"})
        EXPECT_NE(more.mErr.find(line), std::string::npos) << line << "\n" << more.mErr;
}

// The game's text window (YoltText) draws its text inside a margin of its box, which a
// plain text window (Text) does not: the narrowest box a word fits in is wider by the
// margin on both sides for the one than for the other.
TEST_F(ContentCheckTest, AGameTextWindowFitsItsTextInsideItsMargin)
{
    WriteContent();
    std::string windows;
    // 101 windows of each type, widths 20 to 120, all showing the same one word.
    for (const char* type : {"Text", "YoltText"}) {
        for (int width = 20; width <= 120; ++width)
            windows += std::string("  ") + type + " { name = '" + type + std::to_string(width) +
                       "', x = 0, y = 0, w = " + std::to_string(width) +
                       ", h = 40, label = '#Garden' },\n";
    }
    Write("assets/scripts/windows/widths.lua", "MakeDialog {\n" + windows + "}\n");
    const TToolResult result = Check();
    // The narrowest width of each type that the check does not refuse.
    const auto narrowest = [&result](const std::string& type) {
        for (int width = 20; width <= 120; ++width) {
            // The "window " prefix and the trailing " (" keep Text20 from matching inside "window
            // YoltText20 (" or "Text200".
            const std::string window = "window " + type + std::to_string(width) + " (";
            if (result.mErr.find(window) == std::string::npos)
                return width;
        }
        // 0 when every width up to 120 is refused.
        return 0;
    };
    const int text = narrowest("Text");
    // A result above 20 shows that the narrowest window was refused, so the threshold is measured,
    // not the start of the range.
    ASSERT_GT(text, 20) << result.mErr;
    EXPECT_EQ(narrowest("YoltText"), text + 2 * YOLT::Core::TextSprite::kMargin) << result.mErr;
}

// A story page's title and text stand clear of the pictures the page shows: the country's
// picture where the window script puts it, each character centred on the story window's
// point for it, and a page without a character keeping the one of the page before. So do
// the texts of a page's own widgets, which also name keys the string table has.
TEST_F(ContentCheckTest, AStorysTextsStandClearOfItsPictures)
{
    WriteContent();
    WriteCatalogue();
    Write("assets/strings.xml",
          StringTableOf({{"windowtitle", "Spa"},
                         {"menu_title", "Menu"},
                         {"story_garden_1_recap", "Recap"},
                         {"garden_title", "Garden"},
                         {"garden_story", "Short words"},
                         {"garden_wide",
                          "Words and more words running far across the page and past its edge"}}));
    // Characters are centred on (100, 300) and (700, 300). Jade, 100 x 200, thus covers 50, 200 to
    // 150, 400.
    Write("assets/scripts/windows/wndstoryactivity.lua",
          "MakeDialog {\n"
          "  Bitmap { name = 'CountryBG', x = 500, y = 20, w = 80, h = 60 },\n"
          "  WndStoryActivity { name = 'story', x = 0, y = 0, w = 800, h = 600,\n"
          "    LeftCharX = 100, LeftCharY = 300, RightCharX = 700, RightCharY = 300,\n"
          "    YoltBitmap { name = 'LeftImage', x = 0, y = 0, w = 10, h = 10 },\n"
          "    YoltBitmap { name = 'RightImage', x = 0, y = 0, w = 10, h = 10 },\n"
          "    YoltText { name = 'TextTitle', x = 200, y = 75, w = 400, h = 40 },\n"
          "    YoltText { name = 'TextContent', x = 80, y = 300, w = 640, h = 0 } },\n"
          "  YoltButton { name = 'btnFinish', x = 300, y = 520,\n"
          "               graphics = { 'common/gui/button_up.png' } } }\n");
    Write("assets/level/garden/jade.png", PngHeader(100, 200)); // 50, 200 to 150, 400
    Write("assets/level/garden/host.png", PngHeader(100, 200)); // 650, 200 to 750, 400
    Write("assets/level/garden/garden_asset.lua",
          "LoadAssetsFromScript { pictures = { 'level/garden/bg', 'level/garden/pond.png',\n"
          "  'level/garden/jade.png', 'level/garden/host.png' },\n"
          "  sounds = { { 'audio/music/garden.ogg', 'music_type' } } }\n");
    const std::string pages =
        "StoryPage { CountryBg = 'level/garden/pond.png', TitleText = 'garden_title',\n"
        "  LeftChar = 'level/garden/jade.png', RightChar = 'level/garden/host.png',\n"
        "  ContentText = 'garden_story', ContentX = 200, ContentY = 300 }\n";
    Write("assets/level/garden/story.lua", pages);
    const TToolResult clear = Check();
    // Page 1's text at (200, 300) is too short to reach the right character at 650.
    EXPECT_EQ(clear.mStatus, 0) << clear.mErr;

    // The second page keeps both characters; its text runs under the right one only. Pages
    // 4 to 6 lay their texts as widgets: across the page (under the right character), in
    // the column beside it, and with a key the table lacks. A title moved onto the
    // country's picture runs under it.
    const auto widget = [](const char* label, int width) {
        return std::string("StoryPage { AdditionalWidgets = \"MakeDialog { YoltText { name = "
                           "'txtBeside', label = '") +
               label + "', x = 200, y = 300, w = " + std::to_string(width) + ", h = 0 } }\" }\n";
    };
    // Page 2 keeps both characters from page 1. Page 3 starts at x 20, under Jade's 50 to 150.
    // Pages 4 to 6 are widgets: 600 wide runs to 800, over the host's 650 to 750; 400 wide stays
    // within 600; garden_none is not in the table.
    Write("assets/level/garden/story.lua",
          pages +
              "StoryPage { ContentText = 'garden_wide', ContentX = 200, ContentY = 300 }\n"
              "StoryPage { ContentText = 'garden_story', ContentX = 20, ContentY = 350 }\n" +
              widget("garden_wide", 600) + widget("garden_wide", 400) + widget("garden_none", 400));
    const TToolResult under = Check();
    EXPECT_EQ(under.mStatus, 1);
    for (const std::string line :
         {"contentcheck: text under a picture: level/garden/story.lua, page 2, the text: "
          "garden_wide: \"Words and more words running far across ...\" ",
          "under level/garden/host.png (650, 200 to 750, 400)\n",
          "contentcheck: text under a picture: level/garden/story.lua, page 3, the text: "
          "garden_story: \"Short words\" under level/garden/jade.png (50, 200 to 150, 400)\n",
          "contentcheck: text under a picture: level/garden/story.lua, page 4, window txtBeside: "
          "garden_wide: \"Words and more words running far across ...\" ",
          "contentcheck: text fit: level/garden/story.lua, page 6, window txtBeside: strings.xml "
          "has no garden_none\n"})
        EXPECT_NE(under.mErr.find(line), std::string::npos) << line << "\n" << under.mErr;
    EXPECT_EQ(under.mErr.find("page 1"), std::string::npos) << under.mErr;
    EXPECT_EQ(under.mErr.find("page 5"), std::string::npos) << under.mErr;
    EXPECT_EQ(under.mErr.find("pond.png ("), std::string::npos) << under.mErr;

    // The country's picture now covers 220, 60 to 300, 120, over the title's box. This script has
    // no character points, so only the title is reported.
    Write("assets/scripts/windows/wndstoryactivity.lua",
          "MakeDialog { Bitmap { name = 'CountryBG', x = 220, y = 60, w = 80, h = 60 },\n"
          "  WndStoryActivity { name = 'story', x = 0, y = 0, w = 800, h = 600,\n"
          "    YoltText { name = 'TextTitle', x = 200, y = 75, w = 400, h = 40 } } }\n");
    Write("assets/level/garden/story.lua", pages);
    const TToolResult title = Check();
    EXPECT_EQ(title.mStatus, 1);
    EXPECT_NE(title.mErr.find("contentcheck: text under a picture: level/garden/story.lua, page "
                              "1, the title: garden_title: \"Garden\" under "
                              "level/garden/pond.png (220, 60 to 300, 120)\n"),
              std::string::npos)
        << title.mErr;
}

// The build's own content fits; a copy whose texts are made five times as long fails
// with each: the first day's hint note, a tutorial step, the results' tip, a story page,
// a button.
TEST_F(ContentCheckTest, TheBuildsTextsFitAndFiveTimesLongerOnesDoNot)
{
    const fs::path assets = mFolder / "assets";
    fs::copy(fs::path(VELMORA_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    const std::string names =
        std::string(VELMORA_SOURCE_DIR) + "/tools/contentcheck/code-names.txt";
    // Only the absence of text-fit and text-under-picture problems is checked, not the status,
    // since no known list is given.
    const TToolResult whole = Run("contentcheck", {"assets", names});
    EXPECT_EQ(whole.mErr.find("text does not fit"), std::string::npos) << whole.mErr;
    EXPECT_EQ(whole.mErr.find("text under a picture"), std::string::npos) << whole.mErr;
    const struct
    {
        const char* key;
        const char* where; // the start of its problem
    } cases[] = {
        {"reminder_warning_1", "scripts/windows/wndreminder.lua, window txtReminder (196 x 54, "
                               "fonts/arial_rounded.mvec 15): reminder_warning_1: "},
        {"reminder_tutorial_1", "scripts/windows/wndtutorialpopup.lua, window txtEntryDesc "},
        {"tip_0", "scripts/windows/wndlevelstats.lua, window txtTips "},
        {"story_spa1_in_1",
         "level/spa1/spa1_story_in.lua, the text in scripts/windows/wndstoryactivity.lua "},
        {"tutorial_btn_start", "scripts/windows/tutorial.lua, window btnStart "},
    };
    // Five keys of the copied strings.xml are each made five times as long, and a single run must
    // then report each one.
    for (const auto& test : cases)
        Lengthen(assets / "strings.xml", test.key, 5);
    const TToolResult longer = Run("contentcheck", {"assets", names});
    EXPECT_EQ(longer.mStatus, 1);
    for (const auto& test : cases) {
        EXPECT_NE(longer.mErr.find(std::string("contentcheck: text does not fit: ") + test.where),
                  std::string::npos)
            << test.key << "\n"
            << longer.mErr;
    }
}

} // namespace
