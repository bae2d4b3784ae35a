#pragma once
// The content checker's work over one content folder: every name the game's code asks
// for (CodeNames), every name the content's scripts and animations ask for (ScriptScan,
// the asset scripts and start-up scripts run by ScriptRunner, the XML files' attribute
// values) must be provided by a file of the folder, and every label key a key of its
// strings.xml. Scripts must compile, the start-up scripts give what the game reads from
// them, every level of the catalogue has its map script, its asset list and its property
// table (whose picture and music must exist and be in its asset list), each day of that
// table its day script (run after the map script with the rules of LevelDayCheck), its
// stories (whose pages' label keys are strings) and its recap string, each cash register
// a queue place for every customer its upgrades let queue (TillQueueCheck), what stands in
// each day's room clear of everything else and inside it (RoomLayoutCheck), no picture is
// larger than 1024 pixels a side unless it is loaded with "?slow", and the scripts and
// animations keep the promises the minigames rely on (ContractCheck), and every text the
// game shows fits the window that shows it (TextFitCheck). Files that nothing names are
// reported apart: they are no fault.

#include "tools/contentcheck/CodeNames.h"
#include "tools/contentcheck/ContentFolder.h"
#include "tools/contentcheck/LevelDayCheck.h"
#include "tools/contentcheck/RoomLayoutCheck.h"
#include "tools/contentcheck/ScriptRunner.h"
#include "tools/contentcheck/TextFitCheck.h"
#include "tools/contentcheck/TillQueueCheck.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct lua_State;

class ContentCheck
{
public:
    ContentCheck(const ContentFolder& folder, const CodeNames& codeNames);

    void Run();

    // One line each: what is wrong and who asked ("missing: NAME (asked for by ...)").
    const std::vector<std::string>& Problems() const { return mProblems; }
    // The files nothing names.
    std::vector<std::string> Unused() const;
    // How many distinct names were asked for.
    size_t AskedCount() const { return mAsked.size(); }

private:
    void CheckCodeNames();
    void CheckScript(lua_State* L, const std::string& file);
    // The text of the script the game runs before file (its name without the trailing
    // number), or "" when there is none.
    std::string RunsAfter(const std::string& file);
    void CheckStartUpScript(const std::string& file, const std::string& text);
    void CheckAssetScript(const std::string& file, const std::string& text);
    void CheckXml(const std::string& file);
    void CheckCatalogue();
    // levelNumber: the level's place in the catalogue, from 1.
    void CheckCatalogueLevel(const TCatalogueLevel& level, int levelNumber);
    void CheckCatalogueDay(const TCatalogueLevel& level, int levelNumber, const TCatalogueDay& day);
    // A register needs a queue place for every customer its upgrades on sale by the day
    // let it hold (TillQueueCheck).
    void CheckTillQueue(const LevelDayCheck::TTill& till, const std::string& asker, int levelNumber,
                        int day);
    void CheckStory(const std::string& story, const std::string& asker);
    // A dress detail a level or day unlocks (variant, -1 for none) is a variant the
    // dressing room has: its picture, thumbnail and the heroine's layer.
    void CheckDressDetail(int variant, const std::string& asker);
    // The names the asset scripts list (those of the folder that run).
    std::set<std::string> Listed(const std::vector<std::string>& assetScripts);
    void CheckImageSizes();
    void LoadStrings();
    // Records a name asked for by asker (a file, or the code list's place) and marks
    // the files that provide it as used; a problem when none does.
    void Ask(const std::string& name, const std::string& asker, const std::string& askerFile,
             bool allowBaseName);
    void AskString(const std::string& key, const std::string& asker);
    bool Read(const std::string& file, size_t maxBytes, std::string& bytes);

    const ContentFolder& mFolder;
    const CodeNames& mCodeNames;
    std::vector<std::string> mProblems;
    std::set<std::string> mUsed;
    std::set<std::string> mAsked;
    std::set<std::string> mSlowImages;           // files loaded with "?slow"
    std::set<std::string> mReported;             // missing names reported: name, newline, asker
    std::map<std::string, std::string> mStrings; // the string table: key to text
    bool mHasStrings = false;
    std::unique_ptr<TextFitCheck> mTextFit;
    TillQueueCheck mTillQueues;
    RoomLayoutCheck mRoomLayout;
};
