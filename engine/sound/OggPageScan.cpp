#include "engine/sound/OggPageScan.h"

#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/files/TFile.h"
#include "engine/sound/OggMeteredSource.h"
#include "engine/sound/VorbisSetupCost.h"

#include <ogg/ogg.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr size_t kReadChunk = 65536;
// A page's header before its segment table, and where in it the segment count stands.
constexpr long kPageHeaderBytes = 27;
constexpr long kSegmentCountAt = 26;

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

    // Hands the sync the next bytes of file, paid for by work; false at its end (or when
    // no buffer came, or work has nothing left).
    bool Feed(TFile* file, int64_t& bytes, TWorkAccount& work)
    {
        const size_t wanted = work.Charge(kOggStepWork) ? work.ChargeUpTo(kReadChunk) : 0;
        char* buffer = wanted > 0 ? ogg_sync_buffer(&mState, static_cast<long>(wanted)) : nullptr;
        if (buffer == nullptr)
            return false;
        const size_t got = FileRead(buffer, 1, wanted, file);
        work.Refund(wanted - got);
        ogg_sync_wrote(&mState, static_cast<long>(got));
        bytes += static_cast<int64_t>(got);
        return got > 0;
    }

    // The next whole page with a good checksum: 1 with page; 0 when more bytes are needed
    // (or work has nothing left); bytes that are no page, or a page whose checksum fails,
    // are skipped. Each page checked pays work for its bytes, as the checksum reads them
    // all: a page that fails may be found again a few bytes on, so a file of false pages
    // costs far more than its bytes. That work is added to searched.
    int NextPage(ogg_page& page, TWorkAccount& work, int64_t& searched)
    {
        for (;;) {
            const int64_t checked = CheckedNext();
            if (!work.Charge(1 + static_cast<size_t>(checked)))
                return 0;
            searched += checked;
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
    // The bytes the next ogg_sync_pageseek computes a checksum over: those of the page that
    // starts where the sync stands, when it is there whole; else none.
    int64_t CheckedNext() const
    {
        const long left = mState.fill - mState.returned;
        const unsigned char* at = mState.data + mState.returned;
        if (!LeftStartsAPage() || left < kPageHeaderBytes)
            return 0;
        const long segments = at[kSegmentCountAt];
        if (left < kPageHeaderBytes + segments)
            return 0;
        long bytes = kPageHeaderBytes + segments;
        for (long i = 0; i < segments; ++i)
            bytes += at[kPageHeaderBytes + i];
        return bytes <= left ? bytes : 0;
    }

    ogg_sync_state mState;
};

// The setup headers of the streams a file begins, each put together from its pages by
// libogg as the decoder puts it together, and paid for (VorbisSetupCost) as soon as it
// is whole. A stream begun again under the serial number of the last one begun is the
// same stream to the decoder, which reads its headers once; any other is a link (or a
// stream beside one) whose headers the decoder may read.
class TSetupHeaders
{
public:
    // What following a stream's pages takes: libogg's buffers for them.
    static constexpr size_t kStreamWork = size_t{32} << 10;

    TSetupHeaders() = default;
    ~TSetupHeaders()
    {
        for (auto& [serial, stream] : mStreams)
            ogg_stream_clear(&stream->state);
    }
    TSetupHeaders(const TSetupHeaders&) = delete;
    TSetupHeaders& operator=(const TSetupHeaders&) = delete;

    // Takes page in, paying work for it and for the setup header it completes; once work
    // refuses, nothing more is done.
    void Take(ogg_page& page, TWorkAccount& work)
    {
        const long serial = static_cast<long>(static_cast<uint32_t>(ogg_page_serialno(&page)));
        if (ogg_page_bos(&page) != 0 && mLastBegun != serial) {
            mLastBegun = serial;
            Forget(serial);
            if (!BeginsVorbis(page) || !work.Charge(kStreamWork))
                return;
            auto stream = std::make_unique<TStream>();
            ogg_stream_init(&stream->state, static_cast<int>(serial));
            mStreams[serial] = std::move(stream);
        }
        const auto found = mStreams.find(serial);
        if (found == mStreams.end() || !work.Charge(static_cast<size_t>(page.body_len)))
            return;
        TStream& stream = *found->second;
        ogg_stream_pagein(&stream.state, &page);
        ogg_packet packet;
        for (int result = 0; (result = ogg_stream_packetout(&stream.state, &packet)) != 0;) {
            // A packet lost among the headers: the decoder refuses the stream.
            if (result < 0 || ++stream.packets == kSetupPacket) {
                if (result > 0)
                    Pay(packet, work);
                Forget(serial);
                return;
            }
        }
    }

    // The entries with a code of the largest codebook a setup header held.
    size_t LargestBook() const { return mLargestBook; }

private:
    static constexpr int kSetupPacket = 3;

    struct TStream
    {
        ogg_stream_state state;
        int packets = 0;
    };

    // A stream's first page holds its first packet: Vorbis's identification header.
    static bool BeginsVorbis(const ogg_page& page)
    {
        return page.body_len >= 7 && page.body[0] == 1 &&
               std::memcmp(page.body + 1, "vorbis", 6) == 0;
    }

    void Pay(const ogg_packet& packet, TWorkAccount& work)
    {
        const VorbisSetupCost::TCost cost =
            VorbisSetupCost::Of(packet.packet, static_cast<size_t>(packet.bytes));
        mLargestBook = cost.largestBook > mLargestBook ? cost.largestBook : mLargestBook;
        work.Charge(cost.work);
    }

    void Forget(long serial)
    {
        const auto found = mStreams.find(serial);
        if (found == mStreams.end())
            return;
        ogg_stream_clear(&found->second->state);
        mStreams.erase(found);
    }

    std::map<long, std::unique_ptr<TStream>> mStreams;
    std::optional<long> mLastBegun;
    size_t mLargestBook = 0;
};

} // namespace

OggPageScan OggPageScan::Scan(TFile* file, TWorkAccount& work)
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
    TSetupHeaders setups;
    ogg_page page;
    bool more = true;
    while (more) {
        if (sync.NextPage(page, work, scan.mSearched) == 0) {
            more = sync.Feed(file, scan.mBytes, work);
            continue;
        }
        setups.Take(page, work);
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
    scan.mLargestCodebook = setups.LargestBook();
    FileSeek(file, start, kSeekStart);
    return scan;
}
