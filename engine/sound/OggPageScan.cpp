#include "engine/sound/OggPageScan.h"

#include "engine/foundation/files/TFile.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr size_t kHeaderBytes = 27;
constexpr uint8_t kFirstPageFlag = 0x02;
constexpr uint8_t kLastPageFlag = 0x04;
constexpr size_t kSearchChunk = 4096;
constexpr char kCapture[] = "OggS";

uint32_t ReadLittle32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The offset of the next capture pattern at or after from, or -1.
int64_t FindCapture(TFile* file, int64_t from)
{
    uint8_t chunk[kSearchChunk + 3];
    int64_t at = from;
    for (;;) {
        FileSeek(file, at, kSeekStart);
        const size_t got = FileRead(chunk, 1, sizeof(chunk), file);
        if (got < 4)
            return -1;
        for (size_t i = 0; i + 4 <= got; ++i)
            if (std::memcmp(chunk + i, kCapture, 4) == 0)
                return at + static_cast<int64_t>(i);
        at += static_cast<int64_t>(got - 3);
    }
}

// One logical stream (a link of a chain) as far as it was read.
struct StreamState
{
    uint32_t lastPage = 0;
    bool soundSeen = false;
};

} // namespace

OggPageScan OggPageScan::Scan(TFile* file)
{
    OggPageScan scan;
    if (file == nullptr)
        return scan;
    const int64_t start = FileTell(file);
    FileSeek(file, 0, kSeekEnd);
    const int64_t end = FileTell(file);
    std::map<uint32_t, StreamState> streams;
    int links = 0;
    bool lastPageMarked = false;
    bool incomplete = false;
    int64_t at = start;
    while (at >= 0 && at < end) {
        uint8_t header[kHeaderBytes] = {};
        FileSeek(file, at, kSeekStart);
        const size_t got = FileRead(header, 1, kHeaderBytes, file);
        if (got < kHeaderBytes) {
            // A page's start with its header cut off.
            incomplete = got >= 4 && std::memcmp(header, kCapture, 4) == 0;
            break;
        }
        if (std::memcmp(header, kCapture, 4) != 0) {
            at = FindCapture(file, at + 1);
            continue;
        }
        uint8_t lacing[255];
        const size_t segments = header[26];
        if (FileRead(lacing, 1, segments, file) < segments) {
            incomplete = true;
            break;
        }
        int64_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += lacing[i];
        const int64_t next = at + static_cast<int64_t>(kHeaderBytes + segments) + body;
        if (next > end) {
            incomplete = true;
            break;
        }
        const uint8_t flags = header[5];
        // Header pages have the granule position 0; every page of sound another.
        const bool granuleZero =
            std::all_of(header + 6, header + 14, [](uint8_t byte) { return byte == 0; });
        const uint32_t serial = ReadLittle32(header + 14);
        const uint32_t page = ReadLittle32(header + 18);
        const auto known = streams.find(serial);
        if ((flags & kFirstPageFlag) != 0) {
            if (known != streams.end() && scan.mSharedSerialLink < 0)
                scan.mSharedSerialLink = links;
            ++links;
            streams[serial] = StreamState{page, false};
        } else if (known == streams.end()) {
            streams[serial] = StreamState{page, !granuleZero};
        } else {
            StreamState& stream = known->second;
            if (!granuleZero && !stream.soundSeen && page != stream.lastPage + 1)
                scan.mFirstSoundPageMissing = true;
            stream.soundSeen = stream.soundSeen || !granuleZero;
            stream.lastPage = page;
        }
        scan.mHasSound = scan.mHasSound || !granuleZero;
        lastPageMarked = (flags & kLastPageFlag) != 0;
        ++scan.mPageCount;
        at = next;
    }
    scan.mCutShort = scan.mPageCount > 0 && (incomplete || !lastPageMarked);
    FileSeek(file, start, kSeekStart);
    return scan;
}
