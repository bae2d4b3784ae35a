#pragma once
// One day of a spa level as the game runs it: the level's map script and then the day's
// script, here with stand-ins of every function they may call (an unknown one fails the
// run, so every creator, customer kind and level function they name is one the spa
// has). What the game holds them to:
// - LoadNavigationGraph comes first in the map script and names a floor that exists;
// - at least two customer entry nodes, node 0 (the exit the villain takes) among them;
// - every node named (entries, stations' nodes, a register's customer places, at most
//   five, rest places, spying places) is a node of that floor, which has no comments
//   among its nodes (the game would read each as a node); the villain's first spying
//   node is above 0;
// - the FoodHelper comes after a food table;
// - every picture the level fetches from its asset map (a still decoration's or the
//   treatment bin's textureName) is listed in one of the asset lists the loading window
//   runs for that day (level/common_assets.lua, <script>_asset.lua and
//   <script><day - 1>_asset.lua).
// Story scripts run with a stand-in StoryPage that gives the label keys of its pages.

#include <set>
#include <string>
#include <utility>
#include <vector>

class ContentFolder;

class LevelDayCheck
{
public:
    // A cash register of the day: its entity name, who it is in a problem's text, and
    // its queue places (its customer places after the one where the customer pays).
    struct TTill
    {
        std::string mName;
        std::string mWho;
        int mQueuePlaces = 0;
    };

    // What stands in the room: a station (picture: its class name; its foot (dispX, dispY)
    // picture sizes away from the node at (x, y)), a cash register's queue place (class
    // StationCashRegisterSlot, its foot on its node) or a decoration (picture: its
    // textureName, its foot at (x, y)).
    struct TPlacement
    {
        std::string mWho;
        std::string mPicture;
        double mX = 0.0;
        double mY = 0.0;
        double mDispX = 0.0;
        double mDispY = 0.0;
    };

    // mapScript and dayScript are files of the folder; listed: the names the day's asset
    // lists give.
    LevelDayCheck(const ContentFolder& folder, std::string mapScript, std::string dayScript,
                  std::set<std::string> listed);

    // False, with a problem, when a script cannot be read or fails.
    void Run();

    const std::vector<std::string>& Problems() const { return mProblems; }
    // The floor the map script loads (empty without one).
    const std::string& GetFloor() const { return mFloor; }
    // The pictures fetched from the asset map (each as asked for).
    const std::vector<std::string>& GetLookups() const { return mLookups; }
    // The cash registers the day builds, in order.
    const std::vector<TTill>& GetTills() const { return mTills; }
    // What the map and day scripts place in the room, in order (those on nodes only when
    // the floor could be read).
    const std::vector<TPlacement>& GetPlacements() const { return mPlacements; }

    // A page of a story script: its title's and text's label keys (empty when it has
    // none), where its text stands, and the pictures it shows (empty: the page leaves
    // the one before in place).
    struct TStoryPage
    {
        std::string mTitle;
        std::string mContent;
        int mContentX = 0;
        int mContentY = 0;
        std::string mCountry;
        std::string mLeftChar;
        std::string mRightChar;
        std::string mWidgets; // "AdditionalWidgets": window-script text run on the page
    };
    // The pages of a story script; false, with error set, when it fails.
    static bool ReadStoryPages(const std::string& text, const std::string& chunkName,
                               std::vector<TStoryPage>& pages, std::string& error);

private:
    bool Read(const std::string& file, std::string& text);
    void CheckNodes(const std::vector<std::string>& nodes, const std::vector<std::string>& entries);
    // The number of nodes of the floor file (their positions into mNodePositions), or -1
    // when it cannot be read; a comment among them is a problem.
    int CountFloorNodes();
    void ReadPlacements(const std::vector<std::string>& entries);

    const ContentFolder& mFolder;
    std::string mMapScript;
    std::string mDayScript;
    std::set<std::string> mListed;
    std::vector<std::string> mProblems;
    std::string mFloor;
    std::vector<std::string> mLookups;
    std::vector<TTill> mTills;
    std::vector<std::pair<double, double>> mNodePositions;
    std::vector<TPlacement> mPlacements;
};
