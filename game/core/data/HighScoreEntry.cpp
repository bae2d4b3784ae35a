/*
 * Builds a high-score line from a name and a score and converts it to and from its 20-byte block,
 * with the name as a zero-filled 16-byte field followed by the float.
 */
#include "game/core/data/HighScoreEntry.h"

#include "game/core/data/PlayerName.h"
#include "game/core/data/RecordReader.h"
#include "game/core/data/RecordWriter.h"

#include <algorithm>
#include <cstring>

namespace YOLT::Core {

HighScoreEntry::HighScoreEntry(const TString& name, float score)
    : mName(PlayerName::CutToBytes(name, kNameSize)), mScore(score)
{
}

std::array<uint8_t, HighScoreEntry::kSize> HighScoreEntry::ToBytes() const
{
    // The buffer is zero-initialised, and at most 15 name bytes are copied, so element 15 always
    // stays 0.
    std::array<char, kNameSize + 1> name{};
    std::memcpy(name.data(), mName.CStr(),
                std::min(static_cast<size_t>(mName.Length()), kNameSize));
    RecordWriter writer(kSize);
    writer.Field(name);
    writer.Field(mScore);
    const std::vector<uint8_t> bytes = writer.Take();
    std::array<uint8_t, kSize> out;
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

std::optional<HighScoreEntry> HighScoreEntry::FromBytes(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size != kSize)
        return std::nullopt;
    std::array<char, kNameSize + 1> name{};
    HighScoreEntry entry;
    RecordReader reader(bytes, size);
    reader.Field(name);
    reader.Field(entry.mScore);
    // strnlen stops at the first zero byte or after 15 bytes, so a full field without a terminator
    // still yields a 15-byte name.
    entry.mName = TString(name.data(), static_cast<int>(strnlen(name.data(), kNameSize)));
    return entry;
}

} // namespace YOLT::Core
