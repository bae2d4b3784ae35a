/*
 * Checks one content folder and gathers one line per problem in mProblems. Run loads strings.xml
 * first, so every AskString sees the table, then the code list, every .lua and .xml file, the
 * catalogue and the image sizes. Ask marks the files each name resolves to in mUsed, and marks
 * those asked with "?slow" in mSlowImages, which CheckImageSizes reads last, so the order of Run
 * matters. The text-fit check exists only during Run, from after the file scan, so the catalogue's
 * stories reach it. Unused reports the folder's files that nothing marked.
 */
#include "tools/contentcheck/ContentCheck.h"

#include "engine/foundation/xml/TStringTable.h"
#include "engine/script/lua/LuaApi.h"
#include "game/core/data/GameUserData.h"
#include "tools/contentcheck/ContractCheck.h"
#include "tools/contentcheck/ImageSize.h"
#include "tools/contentcheck/LevelDayCheck.h"
#include "tools/contentcheck/ScriptRunner.h"
#include "tools/contentcheck/ScriptScan.h"
#include "tools/support/InputLimits.h"
#include "tools/support/ToolFiles.h"

#include <cctype>

namespace {

constexpr const char* kStringsFile = "strings.xml";
constexpr const char* kConfigScript = "scripts/config.lua";
constexpr const char* kMainLoopScript = "scripts/mainloop.lua";
constexpr const char* kCommonAssets = "level/common_assets.lua";
constexpr const char* kAssetScriptEnd = "_asset.lua";
constexpr const char* kCatalogue = "scripts/activities/activities.lua";
constexpr const char* kLevelProperties = "scripts/activities/activityinitialization.lua";
constexpr const char* kDressDetailVariant = "level/customization/texture/jade_detail";
// A side of exactly 1024 pixels passes; 1025 needs "?slow".
constexpr int kLargestImageSide = 1024;
constexpr size_t kMaxImageBytes = 64u << 20;

// The size test keeps compare from starting before the text begins.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// Only references are kept, so folder and codeNames must outlive the check.
ContentCheck::ContentCheck(const ContentFolder& folder, const CodeNames& codeNames)
    : mFolder(folder), mCodeNames(codeNames), mTillQueues(folder), mRoomLayout(folder)
{
}

void ContentCheck::Run()
{
    LoadStrings();
    CheckCodeNames();
    // One interpreter state serves the compile check of every script and is closed before the
    // catalogue is read; if it cannot be opened, Run stops here and every later check is skipped.
    lua_State* L = lua_open();
    if (L == nullptr) {
        mProblems.push_back("cannot open an interpreter state");
        return;
    }
    // strings.xml is left out of the XML scan because LoadStrings has already read it.
    for (const std::string& file : mFolder.Files()) {
        if (EndsWith(file, ".lua"))
            CheckScript(L, file);
        else if (EndsWith(file, ".xml") && file != kStringsFile)
            CheckXml(file);
    }
    lua_close(L);
    // Made after the scan so it works from the full string table; CheckCatalogue's stories reach
    // it through mTextFit, and its problems come after those of the catalogue and the image sizes.
    mTextFit = std::make_unique<TextFitCheck>(mFolder, mStrings);
    mTextFit->CheckWindowScripts(mCodeNames.Texts());
    CheckCatalogue();
    CheckImageSizes();
    for (const std::string& problem : mTextFit->Problems())
        mProblems.push_back(problem);
    // Leaves mTextFit null outside Run, which is what CheckStory tests.
    mTextFit.reset();
}

// A file counts as unused when no Ask, AskString or direct insert marked it; before Run, every
// file counts.
std::vector<std::string> ContentCheck::Unused() const
{
    std::vector<std::string> unused;
    for (const std::string& file : mFolder.Files()) {
        if (mUsed.count(file) == 0)
            unused.push_back(file);
    }
    return unused;
}

// Paths are relative to the folder root; a failed read is recorded as a problem naming the file,
// so callers only return.
bool ContentCheck::Read(const std::string& file, size_t maxBytes, std::string& bytes)
{
    std::string reason;
    if (ReadWholeFile(mFolder.Root() + "/" + file, maxBytes, bytes, reason))
        return true;
    mProblems.push_back(file + ": cannot be read: " + reason);
    return false;
}

// Strips every trailing digit: "level/x/x12.lua" gives "level/x/x.lua", and "level/x/x.lua" itself
// gives "".
std::string ContentCheck::RunsAfter(const std::string& file)
{
    // "level/x/x2.lua" runs after "level/x/x.lua".
    const std::string end = ".lua";
    if (!EndsWith(file, end))
        return std::string();
    size_t digits = file.size() - end.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(file[digits - 1])))
        --digits;
    // No digits before ".lua" means no earlier script.
    if (digits == file.size() - end.size())
        return std::string();
    const std::string base = file.substr(0, digits) + end;
    std::string text;
    // A missing base also gives "", and so does an unreadable one, though an unreadable base is
    // also recorded as a problem.
    if (!mFolder.Has(base) || !Read(base, kMaxScriptBytes, text))
        return std::string();
    return text;
}

// Without strings.xml, mHasStrings stays false, so each missing key is reported as "no
// strings.xml" rather than as "not in strings.xml".
void ContentCheck::LoadStrings()
{
    std::string text;
    if (!mFolder.Has(kStringsFile) || !Read(kStringsFile, kMaxXmlFileBytes, text))
        return;
    TStringTable table;
    table.LoadText(text.data(), text.size(), kStringsFile);
    for (const auto& [key, text] : table.GetEntries())
        mStrings[key.CStr()] = text.CStr();
    mHasStrings = true;
}

void ContentCheck::CheckCodeNames()
{
    for (const TCodeName& entry : mCodeNames.Names()) {
        const std::string asker = "the game's code, " + entry.mWhere;
        if (entry.mIsStringKey)
            AskString(entry.mName, asker);
        else
            Ask(entry.mName, asker, std::string(), false);
    }
}

// A name with a colon is neither counted in mAsked nor resolved.
void ContentCheck::Ask(const std::string& name, const std::string& asker,
                       const std::string& askerFile, bool allowBaseName)
{
    if (name.find(':') != std::string::npos)
        return; // the player's files ("user:"), written by the game
    // Counted without load options, so "a.png?slow" and "a.png" count as one asked name.
    mAsked.insert(ContentFolder::StripOptions(name));
    const std::vector<std::string> files = mFolder.Resolve(name, askerFile, allowBaseName);
    if (files.empty()) {
        // Once for each name and file that asks for it.
        if (mReported.insert(name + "\n" + askerFile).second)
            mProblems.push_back("missing: " + name + " (asked for by " + asker + ")");
        return;
    }
    // "?slow" anywhere in the name lets every file it resolves to be larger than
    // kLargestImageSide.
    const bool slow = name.find("?slow") != std::string::npos;
    for (const std::string& file : files) {
        mUsed.insert(file);
        if (slow)
            mSlowImages.insert(file);
    }
}

void ContentCheck::AskString(const std::string& key, const std::string& asker)
{
    // strings.xml is marked used even when it is absent or lacks the key.
    mUsed.insert(kStringsFile);
    if (mStrings.count(key) == 0)
        mProblems.push_back("missing string: " + key + " (asked for by " + asker + "; " +
                            (mHasStrings ? "not in strings.xml)" : "no strings.xml)"));
}

void ContentCheck::CheckScript(lua_State* L, const std::string& file)
{
    std::string text;
    if (!Read(file, kMaxScriptBytes, text))
        return;
    ScriptScan scan;
    std::string error;
    // A script that does not compile gets no other check and asks for nothing, so files only it
    // names show as unused.
    if (!scan.Scan(L, text, "@" + file, error)) {
        mProblems.push_back(file + ": does not compile: " + error);
        return;
    }
    CheckStartUpScript(file, text);
    ContractCheck::CheckScript(file, text, mProblems, RunsAfter(file));
    if (file == kCommonAssets || EndsWith(file, kAssetScriptEnd)) {
        mUsed.insert(file); // found by the activity's script name, never spelled out
        CheckAssetScript(file, text);
    }
    // Script names resolve relative to the script and may match by base name; label keys go to the
    // string table.
    for (const std::string& name : scan.Names())
        Ask(name, file, file, true);
    for (const std::string& key : scan.LabelKeys())
        AskString(key, file);
}

void ContentCheck::CheckStartUpScript(const std::string& file, const std::string& text)
{
    ScriptRunner runner;
    std::vector<std::string> problems;
    std::string error;
    bool ran = true;
    // Only config.lua and mainloop.lua are run; for any other file ran stays true and problems
    // stays empty, so nothing is added.
    if (file == kConfigScript)
        ran = runner.CheckConfig(text, file, problems, error);
    else if (file == kMainLoopScript)
        ran = runner.CheckMainLoop(text, file, problems, error);
    if (!ran)
        mProblems.push_back(file + ": fails: " + error);
    for (const std::string& problem : problems)
        mProblems.push_back(file + ": " + problem);
}

void ContentCheck::CheckAssetScript(const std::string& file, const std::string& text)
{
    ScriptRunner runner;
    std::vector<TAssetRequest> requests;
    std::string error;
    // A failing asset script is reported once here, and its requests are not asked for.
    if (!runner.RunAssetScript(text, file, requests, error)) {
        mProblems.push_back(file + ": fails: " + error);
        return;
    }
    for (const TAssetRequest& request : requests)
        Ask(request.mName, file + " (LoadAssetsFromScript)", file, false);
}

void ContentCheck::CheckCatalogue()
{
    std::string catalogue;
    std::string properties;
    // With no catalogue, or a catalogue or property script that cannot be read, the whole
    // catalogue check is skipped, till queues included; a missing property script leaves
    // properties empty and the check goes on.
    if (!mFolder.Has(kCatalogue) || !Read(kCatalogue, kMaxScriptBytes, catalogue))
        return;
    if (mFolder.Has(kLevelProperties) && !Read(kLevelProperties, kMaxScriptBytes, properties))
        return;
    // Read by the game by these names, like the asset lists.
    mUsed.insert(kCatalogue);
    mUsed.insert(kLevelProperties);
    std::vector<TCatalogueLevel> levels;
    std::vector<std::string> problems;
    std::string error;
    // A failure adds one "fails" line, and the levels are still checked with whatever
    // ReadCatalogue left in levels.
    if (!ScriptRunner().ReadCatalogue(catalogue, kCatalogue, properties, kLevelProperties, levels,
                                      problems, error))
        mProblems.push_back(std::string(kCatalogue) + ": fails: " + error);
    for (const std::string& problem : problems)
        mProblems.push_back(std::string(kCatalogue) + ": " + problem);
    // The till queues are read before the levels because CheckTillQueue asks them about each day.
    mTillQueues.Read();
    for (const std::string& problem : mTillQueues.Problems())
        mProblems.push_back(problem);
    // levelNumber counts from 1: levels[0] is level 1.
    for (size_t i = 0; i < levels.size(); ++i)
        CheckCatalogueLevel(levels[i], static_cast<int>(i) + 1);
}

// The loading window runs the level's asset lists, the level its map script and the
// script of the day played (the map script's name followed by 1 to 5). Each day of the
// property table has its day script, which runs after the map script as the game runs
// them (LevelDayCheck), its stories and the recap the results window shows once it is
// won; the picture and music the property table names are in the level's asset lists.
void ContentCheck::CheckCatalogueLevel(const TCatalogueLevel& level, int levelNumber)
{
    const std::string asker = "the catalogue's level " + level.mKey;
    const std::string mapScript = level.mScript + ".lua";
    const std::string assetScript = level.mScript + kAssetScriptEnd;
    Ask(mapScript, asker, std::string(), false);
    Ask(assetScript, asker, std::string(), false);
    // Every day script the folder has, up to kSublevelCount, is marked used, even for days the
    // property table lacks; only the table's days are asked for, so only their missing scripts are
    // reported.
    for (int day = 1; day <= YOLT::Core::GameUserData::kSublevelCount; ++day) {
        const std::string script = level.mScript + std::to_string(day) + ".lua";
        if (mFolder.Has(script))
            mUsed.insert(script);
    }
    CheckDressDetail(level.mDressDetail, asker);
    if (!level.mIntroductionStory.empty())
        CheckStory(level.mIntroductionStory, asker);
    // Without its property table, a level gets no picture, music or day checks.
    if (!level.mHasProps) {
        mProblems.push_back(std::string(kLevelProperties) + ": no table " + level.mPropsTable +
                            " (the properties of " + asker + ")");
        return;
    }
    const std::string propertiesAsker = asker + "'s properties";
    // A background or music name missing from common_assets.lua and from the level's asset list is
    // reported even when the file exists.
    const std::set<std::string> levelListed = Listed({kCommonAssets, assetScript});
    for (const std::string& name : {level.mBackground, level.mMusic}) {
        if (name.empty())
            continue;
        Ask(name, propertiesAsker, std::string(), false);
        if (levelListed.count(name) == 0)
            mProblems.push_back(propertiesAsker + " name " + name + ", which " + assetScript +
                                " does not list");
    }
    // Without the map script, days are not checked; Ask has already reported the missing map
    // script.
    if (!mFolder.Has(mapScript))
        return;
    for (const TCatalogueDay& day : level.mDays)
        CheckCatalogueDay(level, levelNumber, day);
}

void ContentCheck::CheckCatalogueDay(const TCatalogueLevel& level, int levelNumber,
                                     const TCatalogueDay& day)
{
    const std::string asker =
        "the catalogue's level " + level.mKey + ", day " + std::to_string(day.mNumber);
    const std::string dayScript = level.mScript + std::to_string(day.mNumber) + ".lua";
    Ask(dayScript, asker, std::string(), false);
    // For level key "spa1" and day 2, the key is "story_spa1_2_recap".
    AskString("story_" + level.mKey + "_" + std::to_string(day.mNumber) + "_recap", asker);
    CheckDressDetail(day.mDressDetail, asker);
    for (const std::string& story : day.mStories)
        CheckStory(story, asker);
    if (!mFolder.Has(dayScript))
        return;
    // The day's own asset list counts its days from 0.
    LevelDayCheck check(
        mFolder, level.mScript + ".lua", dayScript,
        Listed({kCommonAssets, level.mScript + kAssetScriptEnd,
                level.mScript + std::to_string(day.mNumber - 1) + kAssetScriptEnd}));
    // For map script "level/x/x.lua", day 1 uses level/x/x0_asset.lua together with the common
    // list and level/x/x_asset.lua.
    check.Run();
    for (const std::string& problem : check.Problems())
        mProblems.push_back(problem);
    for (const LevelDayCheck::TTill& till : check.GetTills())
        CheckTillQueue(till, asker, levelNumber, day.mNumber);
    // The room layout is checked from the placements of this day's run, named as the day script
    // after its map script.
    for (const std::string& problem :
         mRoomLayout.Check(dayScript + " (after " + level.mScript + ".lua)", check.GetPlacements()))
        mProblems.push_back(problem);
    // The floor is asked for on behalf of the map script.
    if (!check.GetFloor().empty())
        Ask(check.GetFloor(), level.mScript + ".lua", std::string(), false);
}

// Variant 3 asks for jade_detail3, jade_detail3_thumb and jade_detail3_anim; a negative variant
// asks for nothing.
void ContentCheck::CheckDressDetail(int variant, const std::string& asker)
{
    if (variant < 0)
        return;
    const std::string name = kDressDetailVariant + std::to_string(variant);
    const std::string unlocker = asker + " (dressDetail " + std::to_string(variant) + ")";
    for (const char* end : {"", "_thumb", "_anim"})
        Ask(name + end, unlocker, std::string(), false);
}

void ContentCheck::CheckTillQueue(const LevelDayCheck::TTill& till, const std::string& asker,
                                  int levelNumber, int day)
{
    const int largest = mTillQueues.LargestQueue(till.mName, levelNumber, day);
    // Equal counts fit: a problem arises only when more customers can queue than there are places.
    if (largest <= till.mQueuePlaces)
        return;
    mProblems.push_back(asker + ": " + till.mWho + " has " + std::to_string(till.mQueuePlaces) +
                        " queue places, but the upgrades on sale by then let " +
                        std::to_string(largest) + " customers queue");
}

void ContentCheck::CheckStory(const std::string& story, const std::string& asker)
{
    // Asked first, so a missing story is reported; its pages are read only when the file exists
    // and reads.
    Ask(story, asker, std::string(), false);
    std::string text;
    if (!mFolder.Has(story) || !Read(story, kMaxScriptBytes, text))
        return;
    std::vector<LevelDayCheck::TStoryPage> pages;
    std::string error;
    if (!LevelDayCheck::ReadStoryPages(text, story, pages, error)) {
        mProblems.push_back(story + ": fails: " + error);
        return;
    }
    for (const LevelDayCheck::TStoryPage& page : pages) {
        for (const std::string& key : {page.mTitle, page.mContent}) {
            if (!key.empty())
                AskString(key, story);
        }
    }
    // mTextFit exists only during Run.
    if (mTextFit)
        mTextFit->CheckStory(story, pages);
}

// Runs each asset script and gathers the names exactly as requested; missing or failing scripts
// add nothing, so their names count as unlisted.
std::set<std::string> ContentCheck::Listed(const std::vector<std::string>& assetScripts)
{
    std::set<std::string> names;
    for (const std::string& file : assetScripts) {
        std::string text;
        if (!mFolder.Has(file) || !Read(file, kMaxScriptBytes, text))
            continue;
        std::vector<TAssetRequest> requests;
        std::string error;
        if (!ScriptRunner().RunAssetScript(text, file, requests, error))
            continue; // reported where the asset script itself is checked
        for (const TAssetRequest& request : requests)
            names.insert(request.mName);
    }
    return names;
}

void ContentCheck::CheckXml(const std::string& file)
{
    std::string text;
    if (!Read(file, kMaxXmlFileBytes, text))
        return;
    ContractCheck::CheckAnimation(file, text, mProblems);
    // Attribute values that name files: an animation's sheet and script, say.
    for (size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1)) {
        const size_t open = text.find_first_not_of(" \t\r\n", at + 1);
        if (open == std::string::npos || text[open] != '"')
            continue;
        const size_t close = text.find('"', open + 1);
        // An unclosed quote ends the scan of the file.
        if (close == std::string::npos)
            break;
        const std::string value = text.substr(open + 1, close - open - 1);
        if (ScriptScan::LooksLikeContentName(value) && ContentFolder::HasExtension(value))
            Ask(value, file, file, false);
        // Going on after the closing quote keeps an '=' inside a value from being read as an
        // attribute.
        at = close;
    }
}

void ContentCheck::CheckImageSizes()
{
    // Must run after every Ask so mSlowImages is complete.
    for (const std::string& file : mFolder.Files()) {
        if (!EndsWith(file, ".png") && !EndsWith(file, ".jpg"))
            continue;
        std::string bytes;
        if (!Read(file, kMaxImageBytes, bytes))
            continue;
        TImageSize size;
        if (!ImageSize::Read(bytes, size)) {
            mProblems.push_back(file + ": no PNG or JPEG image");
            continue;
        }
        // 1024 x 2048 is large; 1024 x 1024 is not.
        const bool large = size.mWidth > kLargestImageSide || size.mHeight > kLargestImageSide;
        if (large && mSlowImages.count(file) == 0)
            mProblems.push_back(file + ": " + std::to_string(size.mWidth) + " x " +
                                std::to_string(size.mHeight) + " pixels, larger than " +
                                std::to_string(kLargestImageSide) +
                                " a side (allowed only when loaded with \"?slow\")");
    }
}
