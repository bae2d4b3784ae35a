#pragma once

// A walk over the pages of an Ogg file, for the losses the Vorbis decoder passes over in
// silence: the first page of sound missing after the headers (the decoder starts on the
// next page as if nothing were lost), two links of a chain under one serial number (the
// decoder takes them for one stream), a file of headers without sound, pages of sound
// without positions or with positions that go back (which a seek cannot go by), and a file
// cut short (its last page incomplete, or without the end-of-stream mark). The pages are found
// and their checksums checked by libogg (ogg_sync_pageseek): damaged bytes between pages,
// and a page whose checksum fails, are passed over to the next page. The scan pays a
// load's work account for the bytes it reads and those it checks, and for what the
// decoder will build from each link's setup header (VorbisSetupCost), which it puts
// together from the pages as the decoder does; when the account has nothing left it ends
// where it is (the load is then refused). Main thread (the file is the caller's).

#include <cstddef>
#include <cstdint>

class TFile;
class TWorkAccount;

class OggPageScan
{
public:
    // Scans file from its position to its end, paid for by work, then puts it back where
    // it was.
    static OggPageScan Scan(TFile* file, TWorkAccount& work);

    // The page after a stream's headers has a page number beyond the next one.
    bool IsFirstSoundPageMissing() const { return mFirstSoundPageMissing; }
    // The link (counted from 0) that starts a stream under a serial number an earlier link
    // had; -1 when none does.
    int GetSharedSerialLink() const { return mSharedSerialLink; }
    // Some page holds sound (a page past the headers).
    bool HasSound() const { return mHasSound; }
    // The last page runs past the end of the file, or has no end-of-stream mark.
    bool IsCutShort() const { return mCutShort; }
    // A page of sound gives no position (granule -1), or one not beyond an earlier page's,
    // or a stream begins while another goes on (interleaved, not chained): a seek by the
    // file's positions cannot be trusted (it may never end, or break the decoder's state).
    bool ArePositionsBroken() const { return mPositionsBroken; }
    // The entries with a code of the largest codebook of a setup header (0 without one):
    // above VorbisSetupCost::kMostEntries the decoder cannot build it.
    size_t GetLargestCodebook() const { return mLargestCodebook; }
    // Pages read whole with a good checksum.
    int GetPageCount() const { return mPageCount; }
    // Bytes read, from where the scan started to the end of the file.
    int64_t GetBytes() const { return mBytes; }
    // The bytes the search for pages checked: about the file's bytes when its pages are
    // whole, many times them when the file is full of false pages (which the decoder's
    // own search, also libogg's, will check again as it reads).
    int64_t GetSearched() const { return mSearched; }

private:
    bool mFirstSoundPageMissing = false;
    int mSharedSerialLink = -1;
    bool mHasSound = false;
    bool mCutShort = false;
    bool mPositionsBroken = false;
    size_t mLargestCodebook = 0;
    int mPageCount = 0;
    int64_t mBytes = 0;
    int64_t mSearched = 0;
};
