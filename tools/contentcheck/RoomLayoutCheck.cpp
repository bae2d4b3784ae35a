/*
 * Finds where the visible pixels of each placement land in the room, then reports pictures that
 * overlap or reach out of the room. Check maps each placement to a picture file through
 * PictureFile and gets that file's box through Picture. Picture reads each file once and keeps the
 * result in mPictures for later placements and later days. A PNG is decoded from memory and
 * trimmed to its pixels whose alpha is above kSeenAlpha, while an XML animation counts by the full
 * size of its first frame. Check then stands each box at the placement's foot and compares every
 * pair.
 */
#include "tools/contentcheck/RoomLayoutCheck.h"

#include "engine/foundation/files/TMemoryFile.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "game/spa/rules/StationKinds.h"
#include "tools/contentcheck/ContentFolder.h"
#include "tools/support/InputLimits.h"
#include "tools/support/ToolFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kStationFolder = "common/stations/";
constexpr const char* kBuiltState = "/1.png";
// 64 << 20 bytes is 64 MiB, the byte limit handed to ReadWholeFile for a PNG.
constexpr size_t kMaxPictureBytes = 64u << 20;

// The number of the attribute name="..." in text from `from` on, or -1 without it.
int Attribute(const std::string& text, size_t from, const std::string& name)
{
    // The search includes the leading space and the opening quote, so looking for w=" cannot match
    // inside sw=". atoi then starts after the name plus three characters (space, equals sign,
    // quote), so ` w="64"` gives 64 and a non-numeric value gives 0.
    const size_t at = text.find(" " + name + "=\"", from);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size() + 3);
}

std::string Pixels(double left, double top, double right, double bottom)
{
    // Each edge is rounded to the nearest whole pixel for the message, with halves going away from
    // zero, so 12.5 shows as 13.
    const auto whole = [](double value) { return std::to_string(std::lround(value)); };
    return "(" + whole(left) + ", " + whole(top) + ") to (" + whole(right) + ", " + whole(bottom) +
           ")";
}

} // namespace

RoomLayoutCheck::RoomLayoutCheck(const ContentFolder& folder) : mFolder(folder) {}

std::string RoomLayoutCheck::PictureFile(const LevelDayCheck::TPlacement& placement) const
{
    // A station's class name maps to its built picture, so a kind with folder F shows
    // common/stations/F/1.png.
    for (const YOLT::Velmora::StationKindInfo& kind : YOLT::Velmora::GetStationKinds()) {
        if (placement.mPicture == kind.className)
            return std::string(kStationFolder) + kind.folder + kBuiltState;
    }
    // Any other name is a decoration texture: a name with an extension is used as given, and a
    // bare name gets .png added.
    if (ContentFolder::HasExtension(placement.mPicture))
        return placement.mPicture;
    return placement.mPicture + ".png";
}

RoomLayoutCheck::TPictureBox RoomLayoutCheck::ReadPng(const std::string& file) const
{
    TDecodedImage image;
    TPictureBox box;
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(mFolder.Root() + "/" + file, kMaxPictureBytes, bytes, reason))
        return box;
    // Read from memory under its own name, so that the reader's messages name it.
    RegisterMemoryFile(file.c_str(), bytes.data(), bytes.size());
    const bool read = ReadPngImage(file.c_str(), image);
    // Registers the name again with no bytes once the read is done, before bytes goes out of
    // scope.
    RegisterMemoryFile(file.c_str(), nullptr, 0);
    if (!read)
        return box;
    box.mWidth = image.GetWidth();
    box.mHeight = image.GetHeight();
    // The box starts inverted (left at the width, right at 0), so the first visible pixel sets all
    // four edges. Right and bottom are one past the last visible pixel, so visible columns 10 to
    // 19 give left 10 and right 20.
    box.mLeft = box.mWidth;
    box.mTop = box.mHeight;
    for (int y = 0; y < box.mHeight; ++y) {
        const uint32_t* row = image.Row(y);
        for (int x = 0; x < box.mWidth; ++x) {
            // The top byte of each 32-bit pixel is read as alpha, and a pixel with alpha of 16 or
            // less counts as clear.
            if ((row[x] >> 24) <= kSeenAlpha)
                continue;
            box.mLeft = std::min(box.mLeft, x);
            box.mTop = std::min(box.mTop, y);
            box.mRight = std::max(box.mRight, x + 1);
            box.mBottom = std::max(box.mBottom, y + 1);
        }
    }
    box.mRead = box.mRight > box.mLeft; // a wholly clear picture covers nothing
    return box;
}

RoomLayoutCheck::TPictureBox RoomLayoutCheck::ReadFirstFrame(const std::string& file) const
{
    TPictureBox box;
    std::string text;
    std::string reason;
    if (!ReadWholeFile(mFolder.Root() + "/" + file, kMaxXmlFileBytes, text, reason))
        return box;
    // Only the first <frame element is read. Its w and h become the whole box, so an animation
    // counts as covering its full frame.
    const size_t frame = text.find("<frame ");
    if (frame == std::string::npos)
        return box;
    box.mWidth = Attribute(text, frame, "w");
    box.mHeight = Attribute(text, frame, "h");
    box.mRight = box.mWidth;
    box.mBottom = box.mHeight;
    box.mRead = box.mWidth > 0 && box.mHeight > 0;
    return box;
}

const RoomLayoutCheck::TPictureBox& RoomLayoutCheck::Picture(const std::string& file)
{
    // Each file is read at most once per checker, and later placements share the cached box, even
    // when the read failed.
    auto found = mPictures.find(file);
    if (found != mPictures.end())
        return found->second;
    TPictureBox box;
    // A file the folder lacks is cached as unread, so Check skips it. The returned reference stays
    // valid after later inserts because std::map never moves its elements.
    if (mFolder.Has(file))
        box = file.ends_with(".xml") ? ReadFirstFrame(file) : ReadPng(file);
    return mPictures.emplace(file, box).first->second;
}

std::vector<std::string>
RoomLayoutCheck::Check(const std::string& day,
                       const std::vector<LevelDayCheck::TPlacement>& placements)
{
    std::vector<TRoomBox> boxes;
    for (const LevelDayCheck::TPlacement& placement : placements) {
        const TPictureBox& picture = Picture(PictureFile(placement));
        if (!picture.mRead)
            continue;
        // The foot lies dispX and dispY picture sizes from (x, y); decorations and queue places
        // keep 0 and stand on their point. Example: x 400, dispX -0.5 and width 100 give footX
        // 350.
        const double footX = placement.mX + placement.mDispX * picture.mWidth;
        const double footY = placement.mY + placement.mDispY * picture.mHeight;
        // mWidth / 2 is whole-number division, so a 101-pixel picture starts 50 pixels left of its
        // foot, and its bottom edge sits on the foot.
        const double left = footX - picture.mWidth / 2; // the anchor's whole half width
        const double top = footY - picture.mHeight;
        boxes.push_back({placement.mWho, left + picture.mLeft, top + picture.mTop,
                         left + picture.mRight, top + picture.mBottom});
    }
    std::vector<std::string> problems;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TRoomBox& a = boxes[i];
        // The test uses the visible box, so clear margins of a picture may lie outside the room
        // without a problem.
        if (a.mLeft < 0.0 || a.mTop < 0.0 || a.mRight > kRoomWidth || a.mBottom > kRoomHeight)
            problems.push_back(day + ": " + a.mWho + " reaches out of the room: it covers " +
                               Pixels(a.mLeft, a.mTop, a.mRight, a.mBottom) + " of " +
                               std::to_string(kRoomWidth) + " x " + std::to_string(kRoomHeight));
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TRoomBox& b = boxes[j];
            // These are the width and height of the intersection, which are zero or negative when
            // the boxes are apart. Both must exceed 4, so an edge shared by two boxes passes.
            // Example: a right edge of 110 against b's left edge of 105 gives wide 5. Each pair is
            // checked once, because j starts after i.
            const double wide = std::min(a.mRight, b.mRight) - std::max(a.mLeft, b.mLeft);
            const double high = std::min(a.mBottom, b.mBottom) - std::max(a.mTop, b.mTop);
            if (wide > kTolerance && high > kTolerance)
                problems.push_back(day + ": " + a.mWho + " and " + b.mWho + " overlap by " +
                                   std::to_string(std::lround(wide)) + " x " +
                                   std::to_string(std::lround(high)) + " pixels");
        }
    }
    return problems;
}
