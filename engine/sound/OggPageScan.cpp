#include "engine/sound/OggPageScan.h"

#include "engine/foundation/files/TFile.h"

#include <ogg/ogg.h>

#include <cstring>
#include <map>

namespace {

constexpr long kReadChunk = 65536;

// One logical stream (a link of a chain) as far as it was read.
struct StreamState
{
    long lastPage = 0;
    bool soundSeen = false;
    int64_t lastGranule = 0; // of the last page of sound that gave one
};

// libogg's sync state, cleared however the scan ends.
class TSync
{
public:
    TSync() { ogg_sync_init(&mState); }
    ~TSync() { ogg_sync_clear(&mState); }
    TSync(const TSync&) = delete;
    TSync& operator=(const TSync&) = delete;

    // Hands the sync the next bytes of file; false at its end (or when no buffer came).
    bool Feed(TFile* file, int64_t& bytes)
    {
        char* buffer = ogg_sync_buffer(&mState, kReadChunk);
        if (buffer == nullptr)
            return false;
        const size_t got = FileRead(buffer, 1, kReadChunk, file);
        ogg_sync_wrote(&mState, static_cast<long>(got));
        bytes += static_cast<int64_t>(got);
        return got > 0;
    }

    // The next whole page with a good checksum: 1 with page; 0 when more bytes are needed;
    // bytes that are no page, or a page whose checksum fails, are skipped.
    int NextPage(ogg_page& page)
    {
        for (;;) {
            const long result = ogg_sync_pageseek(&mState, &page);
            if (result > 0)
                return 1;
            if (result == 0)
                return 0;
        }
    }

    // What is left unread starts a page (its capture pattern): a page cut off.
    bool LeftStartsAPage() const
    {
        const long left = mState.fill - mState.returned;
        return left >= 4 && std::memcmp(mState.data + mState.returned, "OggS", 4) == 0;
    }

private:
    ogg_sync_state mState;
};

} // namespace

OggPageScan OggPageScan::Scan(TFile* file)
{
    OggPageScan scan;
    if (file == nullptr)
        return scan;
    const int64_t start = FileTell(file);
    std::map<long, StreamState> streams;
    int links = 0;
    int openStreams = 0; // begun and not yet ended
    bool lastPageMarked = false;
    TSync sync;
    ogg_page page;
    bool more = true;
    while (more) {
        if (sync.NextPage(page) == 0) {
            more = sync.Feed(file, scan.mBytes);
            continue;
        }
        // Header pages have the granule position 0; every page of sound another.
        const int64_t granule = ogg_page_granulepos(&page);
        const bool sound = granule != 0;
        const long serial = static_cast<long>(static_cast<uint32_t>(ogg_page_serialno(&page)));
        const long number = ogg_page_pageno(&page);
        const auto known = streams.find(serial);
        if (ogg_page_bos(&page) != 0) {
            if (known != streams.end() && scan.mSharedSerialLink < 0)
                scan.mSharedSerialLink = links;
            // A stream that begins while another goes on (streams interleaved, not
            // chained): the decoder's positions then mix the two.
            scan.mPositionsBroken = scan.mPositionsBroken || openStreams > 0;
            ++links;
            streams[serial] = StreamState{number, false, 0};
        } else if (known == streams.end()) {
            streams[serial] = StreamState{number, sound, granule > 0 ? granule : 0};
            scan.mPositionsBroken = scan.mPositionsBroken || granule == -1;
        } else {
            StreamState& stream = known->second;
            if (sound && !stream.soundSeen && number != stream.lastPage + 1)
                scan.mFirstSoundPageMissing = true;
            // A page of sound gives a position, and after the first one a later one: a page
            // on which a packet ends adds frames. -1 (no packet ends here) never comes from
            // an encoder whose packets are smaller than a page, as Vorbis packets are.
            if (granule == -1 || (stream.soundSeen && granule <= stream.lastGranule))
                scan.mPositionsBroken = true;
            if (granule > 0)
                stream.lastGranule = granule;
            stream.soundSeen = stream.soundSeen || sound;
            stream.lastPage = number;
        }
        if (ogg_page_bos(&page) != 0 && !sound)
            ++openStreams;
        if (ogg_page_eos(&page) != 0 && openStreams > 0)
            --openStreams;
        scan.mHasSound = scan.mHasSound || sound;
        lastPageMarked = ogg_page_eos(&page) != 0;
        ++scan.mPageCount;
    }
    scan.mCutShort = scan.mPageCount > 0 && (sync.LeftStartsAPage() || !lastPageMarked);
    FileSeek(file, start, kSeekStart);
    return scan;
}
