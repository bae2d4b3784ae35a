#pragma once
// Whether what a spa day places in its room stands clear of everything else: no two
// pictures (stations, a cash register's queue places, decorations) cover each other by
// more than kTolerance pixels both ways, and none reaches beyond the room's 800 x 600
// pixels. A picture counts by the box of its visible pixels (alpha above kSeenAlpha),
// its foot (the bottom centre of the whole picture) where the game stands it: a station
// (dispX, dispY) times its picture's size from its node, drawn with upgrade state 1 from
// common/stations/<folder>/1.png; a queue place on its node; a decoration at its (x, y),
// an animation with its first frame's box. A picture the folder lacks or that cannot be
// read is left out (the missing name is reported apart).

#include "tools/contentcheck/LevelDayCheck.h"

#include <map>
#include <string>
#include <vector>

class ContentFolder;

class RoomLayoutCheck
{
public:
    static constexpr int kRoomWidth = 800;
    static constexpr int kRoomHeight = 600;
    static constexpr int kTolerance = 4;
    static constexpr unsigned kSeenAlpha = 16;

    explicit RoomLayoutCheck(const ContentFolder& folder);

    // One problem for each pair that overlaps and each thing out of the room, each line
    // beginning with day (who is checked).
    std::vector<std::string> Check(const std::string& day,
                                   const std::vector<LevelDayCheck::TPlacement>& placements);

private:
    // A picture's size and the box of its visible pixels within it.
    struct TPictureBox
    {
        bool mRead = false;
        int mWidth = 0;
        int mHeight = 0;
        int mLeft = 0;
        int mTop = 0;
        int mRight = 0;
        int mBottom = 0;
    };
    // Where a thing's visible pixels fall in the room.
    struct TRoomBox
    {
        std::string mWho;
        double mLeft = 0.0;
        double mTop = 0.0;
        double mRight = 0.0;
        double mBottom = 0.0;
    };

    // The picture file a placement shows (empty when none is known).
    std::string PictureFile(const LevelDayCheck::TPlacement& placement) const;
    const TPictureBox& Picture(const std::string& file);
    TPictureBox ReadPng(const std::string& file) const;
    TPictureBox ReadFirstFrame(const std::string& file) const;

    const ContentFolder& mFolder;
    std::map<std::string, TPictureBox> mPictures;
};
