#include "engine/foundation/prefs/TPrefsChunkScanner.h"

#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefsDamageLog.h"
#include "engine/foundation/prefs/TPrefsFormat.h"
#include "engine/platform/TStopRequest.h"

#include <cstring>

namespace {

constexpr size_t kHeader = TPrefsFormat::kHeaderSize;
constexpr uint32_t kCheckedFlag = TPrefsFormat::kCheckedFlag;
constexpr uint32_t kOwnedFlag = TPrefsFormat::kOwnedFlag;
// One step of the scan: a header looked at, and at most one piece kept.
constexpr size_t kStepWork = TPrefsFormat::kHeaderLookWork + TPrefsFormat::kPieceWork;
// What a damaged value's key costs to look at: the blocks that may hold it.
constexpr size_t kKeyBlocks = 72;
// The end marker is too short to be a value or a user chunk (IsEndMarkerAt).
static_assert(TPrefsFormat::kEndMarkerSize < TPrefsFormat::PairChunkSize(1, 0, false) &&
              TPrefsFormat::kEndMarkerSize != TPrefsFormat::kUserChunkSize &&
              TPrefsFormat::kEndMarkerSize != TPrefsFormat::kOlderUserChunkSize);
// Decode's answer when the account refused the work.
constexpr const char* kRefused = "not read: its work was refused";

// Why a chunk header with this length field, with room bytes after it in the file, is
// damaged; null when it is sane.
const char* HeaderFault(uint32_t field, bool checkedForm, size_t room)
{
    // Only a file with checksums has flags (and may carry owners).
    const uint32_t length = field & ~(checkedForm ? TPrefsFormat::kFlags : 0u);
    if (((field & kCheckedFlag) != 0) != checkedForm)
        return checkedForm ? "chunk without its checksum" : "chunk length out of range";
    if (length == 0 || length > TPrefsFormat::kMaxChunkLength)
        return "chunk length out of range";
    if (room < length)
        return "truncated chunk";
    return nullptr;
}

// Whether plain is an install key's text: printable characters and one NUL at the end.
bool IsKeyText(const std::vector<uint8_t>& plain)
{
    if (plain.empty() || plain.back() != 0)
        return false;
    for (size_t i = 0; i + 1 < plain.size(); ++i)
        if (plain[i] < 0x20 || plain[i] > 0x7e)
            return false;
    return true;
}

// What a chunk whose own bytes fail was, from the tag it is read by.
TPrefsDamage DamageOf(TPrefsTag tag, bool exactTag)
{
    switch (tag) {
    case TPrefsTag::kUser:
        return TPrefsDamage::kUser;
    case TPrefsTag::kInstall:
        return exactTag ? TPrefsDamage::kInstall : TPrefsDamage::kValue;
    default:
        return TPrefsDamage::kValue;
    }
}

} // namespace

TPrefsChunkScanner::TPrefsChunkScanner(EncryptionWrapper& cipher, TWorkAccount& account,
                                       TPrefsDamageLog& log, const uint8_t* data, size_t size)
    : mCipher(cipher), mAccount(account), mLog(log), mData(data), mSize(size),
      mChecked(IsCheckedForm(data, size))
{
}

bool TPrefsChunkScanner::IsCheckedForm(const uint8_t* data, size_t size)
{
    if (size < kHeader)
        return false;
    const uint32_t field = ReadLE32(data + 4);
    if ((field & kCheckedFlag) != 0)
        return true;
    // A file written before checksums begins with a sound install key header (a reader
    // of it looks at the first letter only). One that does not is read as written with
    // them: its damaged beginning is passed over to the first whole chunk (read without
    // checksums, nothing of it could be).
    return data[0] != 'I' || field == 0 || field > TPrefsFormat::kMaxChunkLength ||
           field > size - kHeader;
}

TPrefsScan TPrefsChunkScanner::Scan()
{
    TPrefsScan scan;
    scan.checked = mChecked;
    // Room for the most pieces and texts the file can hold, so that they are never moved
    // while they grow (pages never written are never taken).
    scan.pieces.reserve(mSize / (kHeader + 2) + 1);
    scan.texts.reserve(mSize);
    size_t offset = 0;
    while (offset < mSize && scan.cut == nullptr && !scan.stopped && !scan.endSeen) {
        const size_t next = mAccount.Charge(kStepWork) ? ReadAt(scan, offset) : offset;
        if (IsClosed()) {
            Cut(scan, offset);
        } else if (mDamagedSpans > kMostDamagedSpans) {
            mLog.Always("more than %zu damaged spans by byte %zu; the rest is not read",
                        kMostDamagedSpans, next);
            Cut(scan, next, "too many damaged spans");
        }
        offset = next;
    }
    return scan;
}

size_t TPrefsChunkScanner::ReadAt(TPrefsScan& scan, size_t offset)
{
    if (mChecked && IsEndMarkerAt(offset)) {
        if (IsStrayEndMarker(scan, offset)) {
            mLog.Line("an end marker at byte %zu counts more chunks than were read, and a whole "
                      "chunk follows it (a copy of the file's end): passed over",
                      offset);
            scan.repaired = true;
            return offset + TPrefsFormat::kEndMarkerSize;
        }
        ReadEndMarker(scan, offset);
        return mSize;
    }
    const uint32_t field = mSize - offset >= kHeader ? ReadLE32(mData + offset + 4) : 0;
    const char* fault = mSize - offset < kHeader
                            ? "truncated chunk header"
                            : HeaderFault(field, mChecked, mSize - offset - kHeader);
    if (fault == nullptr && mChecked)
        return ReadChunk(scan, offset, field & ~TPrefsFormat::kFlags);
    if (fault == nullptr)
        return ReadUncheckedChunk(scan, offset, field);
    if (!mChecked) {
        // Without checksums nothing after damage can be trusted.
        Cut(scan, offset, fault);
        return mSize;
    }
    const size_t next = FindNextChunk(offset + 1);
    return IsClosed() ? offset : ReadDamage(scan, offset, next, fault);
}

size_t TPrefsChunkScanner::ReadUncheckedChunk(TPrefsScan& scan, size_t offset, uint32_t length)
{
    const TPrefsTag tag = TagAt(offset);
    const char* fault = Decode(offset, length, tag, mPlain);
    if (IsClosed())
        return offset;
    if (fault != nullptr) {
        Cut(scan, offset, fault);
        return mSize;
    }
    if (!AddWhole(scan, offset, offset + kHeader + length, tag, mPlain))
        return offset;
    return offset + kHeader + length;
}

size_t TPrefsChunkScanner::ReadChunk(TPrefsScan& scan, size_t offset, uint32_t length)
{
    const size_t follow = offset + kHeader + length;
    // The bytes it claims are looked through before they are deciphered: a whole chunk
    // beginning among them means its length is damaged, leading past that one.
    const size_t inner = FindNextChunk(offset + 1, follow);
    if (IsClosed())
        return offset;
    if (inner < follow)
        return ReadDamage(scan, offset, inner, "chunk length damaged");
    const TPrefsTag claimed = ClaimedTag(offset, length);
    const char* fault = Decode(offset, length, claimed, mPlain);
    if (IsClosed())
        return offset;
    if (fault != nullptr)
        return ReadFailedChunk(scan, offset, length, claimed, fault);
    const TPrefsTag tag = ExactTagAt(offset) ? claimed : TagOfWhole(offset, claimed, mPlain);
    if (!AddWhole(scan, offset, follow, tag, mPlain))
        return offset;
    scan.repaired |= !ExactTagAt(offset);
    return follow;
}

size_t TPrefsChunkScanner::ReadFailedChunk(TPrefsScan& scan, size_t offset, uint32_t length,
                                           TPrefsTag tag, const char* fault)
{
    const size_t follow = offset + kHeader + length;
    if (follow < mSize && !IsEndMarkerAt(follow) && !IsChunkAt(follow)) {
        // No chunk follows where its length says: the length is what is damaged, and no
        // whole chunk begins among the bytes it claims.
        const size_t next = IsClosed() ? mSize : FindNextChunk(follow + 1);
        return IsClosed() ? offset : ReadDamage(scan, offset, next, "chunk length damaged");
    }
    // One chunk whose own bytes are damaged: what it was, from its tag or its size.
    TPrefsPiece piece;
    piece.at = uint32_t(offset);
    piece.end = uint32_t(follow);
    piece.tag = tag;
    piece.exactTag = ExactTagAt(offset);
    piece.owned = IsOwnedAt(offset);
    piece.damage = DamageOf(tag, piece.exactTag);
    const TString key =
        piece.damage == TPrefsDamage::kValue ? KeyOfDamaged(offset + kHeader, length) : TString();
    if (IsClosed())
        return offset;
    mLog.Line("%s at byte %zu", fault, offset);
    AddDamaged(scan, piece, key);
    return follow;
}

size_t TPrefsChunkScanner::ReadDamage(TPrefsScan& scan, size_t offset, size_t next, const char* why)
{
    TPrefsPiece piece;
    piece.at = uint32_t(offset);
    piece.end = uint32_t(next);
    piece.tag = mSize - offset >= 4 ? TagAt(offset) : TPrefsTag::kOther;
    piece.exactTag = ExactTagAt(offset);
    const size_t length = next > offset + kHeader ? next - offset - kHeader : 0;
    if (next < mSize && length > 0 && piece.exactTag) {
        const char* fault = Decode(offset, length, piece.tag, mPlain);
        if (IsClosed())
            return offset;
        if (fault == nullptr) {
            if (!AddWhole(scan, offset, next, piece.tag, mPlain))
                return offset;
            mLog.Line("%s at byte %zu; read with the length the next chunk gives", why, offset);
            scan.repaired = true;
            return next;
        }
    }
    piece.damage = TPrefsDamage::kUnknown;
    const TString key = piece.tag == TPrefsTag::kPair && piece.exactTag && length > 0
                            ? KeyOfDamaged(offset + kHeader, length)
                            : TString();
    if (IsClosed())
        return offset;
    if (next < mSize)
        mLog.Line("%s at byte %zu; reading goes on at the next whole chunk, at byte %zu", why,
                  offset, next);
    else
        mLog.Line("%s at byte %zu; no whole chunk after it", why, offset);
    AddDamaged(scan, piece, key);
    return next;
}

void TPrefsChunkScanner::ReadEndMarker(TPrefsScan& scan, size_t offset)
{
    scan.endSeen = true;
    const uint8_t* plain = mData + offset + kHeader;
    const size_t size = TPrefsFormat::kEndMarkerSize;
    if (mSize - offset >= size &&
        ReadLE32(mData + offset + 4) == ((size - kHeader) | kCheckedFlag) &&
        ReadLE32(plain + 4) == TPrefsFormat::Checksum(plain, 4)) {
        scan.ended = true;
        scan.endCount = ReadLE32(plain);
        if (std::memcmp(mData + offset, "ENDS", 4) != 0) {
            mLog.Line("the end marker's tag is damaged at byte %zu; read as the end marker",
                      offset);
            scan.repaired = true;
        }
        if (offset + size < mSize)
            mLog.Always("%zu bytes after the end marker ignored", mSize - offset - size);
        return;
    }
    // Only the end marker is damaged (or cut short): every chunk before it was read.
    mLog.Line("the end marker is damaged at byte %zu; every chunk before it was read", offset);
    scan.repaired = true;
}

bool TPrefsChunkScanner::IsStrayEndMarker(const TPrefsScan& scan, size_t offset)
{
    const size_t size = TPrefsFormat::kEndMarkerSize;
    if (mSize - offset <= size || ReadLE32(mData + offset + 4) != ((size - kHeader) | kCheckedFlag))
        return false;
    const uint8_t* plain = mData + offset + kHeader;
    return ReadLE32(plain + 4) == TPrefsFormat::Checksum(plain, 4) &&
           ReadLE32(plain) > scan.chunks && FindNextChunk(offset + size) < mSize;
}

void TPrefsChunkScanner::Cut(TPrefsScan& scan, size_t offset, const char* why)
{
    if (why == nullptr && mAccount.IsStopped()) {
        mLog.Always("reading stopped at byte %zu: the program is asked to end (%s)", offset,
                    TStopRequest::Describe());
        scan.stopped = true;
        return;
    }
    if (why == nullptr) {
        why = "the work its reading may take is spent";
        mLog.Always("reading ends at byte %zu: it has taken %zu units of work, the most a file "
                    "of %zu bytes may take; the rest counts as lost",
                    offset, mAccount.Spent(), mSize);
    }
    scan.cut = why;
    scan.cutAt = offset;
}

bool TPrefsChunkScanner::AddWhole(TPrefsScan& scan, size_t offset, size_t end, TPrefsTag tag,
                                  const std::vector<uint8_t>& plain)
{
    if (!PayEntries(tag, plain))
        return false;
    TPrefsPiece piece;
    piece.at = uint32_t(offset);
    piece.end = uint32_t(end);
    piece.tag = tag;
    piece.exactTag = ExactTagAt(offset);
    piece.owned = IsOwnedAt(offset);
    piece.text = uint32_t(scan.texts.size());
    piece.textSize = uint32_t(plain.size());
    scan.texts.insert(scan.texts.end(), plain.begin(), plain.end());
    scan.pieces.push_back(piece);
    ++scan.chunks;
    return true;
}

bool TPrefsChunkScanner::PayEntries(TPrefsTag tag, const std::vector<uint8_t>& plain)
{
    if (tag == TPrefsTag::kInstall) {
        mSectionEntries = 0;
        return true;
    }
    if (tag != TPrefsTag::kUser || plain.size() < 2)
        return true;
    const size_t entries = size_t(ReadLE16(plain.data())) + 1;
    if (entries > size_t(TPrefsFormat::kMaxEntryIndex) + 1 || entries <= mSectionEntries)
        return true;
    if (!mAccount.Charge((entries - mSectionEntries) * TPrefsFormat::kEntryWork))
        return false;
    mSectionEntries = entries;
    return true;
}

void TPrefsChunkScanner::AddDamaged(TPrefsScan& scan, TPrefsPiece piece, const TString& key)
{
    piece.text = uint32_t(scan.texts.size());
    piece.textSize = uint32_t(key.Length());
    scan.texts.insert(scan.texts.end(), key.CStr(), key.CStr() + key.Length());
    scan.pieces.push_back(piece);
    if (piece.damage == TPrefsDamage::kUnknown)
        ++scan.unknown;
    else
        ++scan.chunks;
    if (piece.damage == TPrefsDamage::kUser)
        ++scan.damagedUsers;
    ++mDamagedSpans;
}

size_t TPrefsChunkScanner::FindNextChunk(size_t from, size_t before)
{
    const size_t end = before < mSize ? before : mSize;
    for (size_t at = from; at < end && mSize - at >= kHeader; ++at) {
        if (!mAccount.Charge(1))
            return mSize;
        const uint8_t first = mData[at];
        if ((first != 'I' && first != 'U' && first != 'K' && first != 'E') || !HeaderAt(at))
            continue;
        // A chunk as written is followed by another, or by the end marker: a place whose
        // length leads nowhere of the kind is passed over without deciphering anything.
        const size_t follow = at + kHeader + (ReadLE32(mData + at + 4) & ~TPrefsFormat::kFlags);
        if (TagAt(at) != TPrefsTag::kEnd && !HeaderAt(follow) && !IsEndMarkerAt(follow))
            continue;
        if (IsChunkAt(at))
            return at;
        if (IsClosed())
            return mSize;
    }
    return end;
}

bool TPrefsChunkScanner::IsChunkAt(size_t offset)
{
    if (!HeaderAt(offset))
        return false;
    const uint32_t length = ReadLE32(mData + offset + 4) & ~TPrefsFormat::kFlags;
    return Decode(offset, length, TagAt(offset), mPlain) == nullptr;
}

bool TPrefsChunkScanner::HeaderAt(size_t offset) const
{
    if (offset >= mSize || mSize - offset < kHeader || !ExactTagAt(offset))
        return false;
    return HeaderFault(ReadLE32(mData + offset + 4), true, mSize - offset - kHeader) == nullptr;
}

bool TPrefsChunkScanner::IsEndMarkerAt(size_t offset) const
{
    if (offset >= mSize)
        return false;
    const size_t present = mSize - offset < 4 ? mSize - offset : 4;
    if (std::memcmp(mData + offset, "ENDS", present) == 0)
        return true;
    const size_t size = TPrefsFormat::kEndMarkerSize;
    // The file's last bytes, as many as the end marker takes, are too few for a value or
    // user chunk (PairChunkSize, kUserChunkSize): unless another chunk's tag begins them
    // whole (an install key's fits, a longer chunk may be cut short there), they are the
    // end marker, damaged.
    if (mSize - offset == size && !(ExactTagAt(offset) && TagAt(offset) != TPrefsTag::kEnd))
        return true;
    if (mSize - offset < size || ReadLE32(mData + offset + 4) != ((size - kHeader) | kCheckedFlag))
        return false;
    const uint8_t* plain = mData + offset + kHeader;
    return ReadLE32(plain + 4) == TPrefsFormat::Checksum(plain, 4);
}

const char* TPrefsChunkScanner::Decode(size_t offset, size_t length, TPrefsTag tag,
                                       std::vector<uint8_t>& plain)
{
    const uint8_t* payload = mData + offset + kHeader;
    const bool sealed = tag != TPrefsTag::kUser && tag != TPrefsTag::kEnd;
    // Blowfish blocks of 8; a length that is no multiple of 8 is filled up with zeros.
    const size_t blocks = sealed ? (length + 7) / 8 * 8 : 0;
    // Deciphered, then checksummed.
    if (!mAccount.Charge(blocks + length))
        return kRefused;
    if (sealed) {
        plain.assign(blocks, 0);
        std::memcpy(plain.data(), payload, length);
        mCipher.DecryptBlocks(plain.data(), plain.size(), plain.data());
        const int padding = int(int8_t(plain.back()));
        if (padding < 0 || size_t(padding) >= plain.size())
            return "chunk does not decipher (wrong key or damaged)";
        plain.resize(plain.size() - size_t(padding));
    } else {
        plain.assign(payload, payload + length);
    }
    if (!mChecked)
        return nullptr;
    const bool owned = IsOwnedAt(offset);
    const size_t checked = plain.size() - TPrefsFormat::kChecksumSize;
    if (plain.size() < TPrefsFormat::kChecksumSize ||
        ReadLE32(plain.data() + checked) !=
            TPrefsFormat::ChunkChecksum(plain.data(), checked, owned))
        return "chunk fails its checksum";
    plain.resize(checked);
    TPrefsFormat::TOwner owner;
    size_t ownerAt = 0;
    const bool pair = tag == TPrefsTag::kPair;
    if (owned && ((!pair && tag != TPrefsTag::kUser) ||
                  !TPrefsFormat::SplitOwner(plain.data(), plain.size(), pair, owner, ownerAt)))
        return "an owner where the chunk can hold none";
    return nullptr;
}

TPrefsTag TPrefsChunkScanner::ClaimedTag(size_t offset, size_t length) const
{
    const TPrefsTag tag = TagAt(offset);
    if (!mChecked || ExactTagAt(offset))
        return tag;
    // A damaged tag: a chunk as written is told by its length too ("USER" alone has 10
    // bytes, or 6 without its owner; every enciphered payload a multiple of 8).
    if (kHeader + length == TPrefsFormat::kUserChunkSize ||
        kHeader + length == TPrefsFormat::kOlderUserChunkSize)
        return TPrefsTag::kUser;
    return tag == TPrefsTag::kUser || tag == TPrefsTag::kEnd ? TPrefsTag::kOther : tag;
}

TPrefsTag TPrefsChunkScanner::TagOfWhole(size_t offset, TPrefsTag claimed,
                                         const std::vector<uint8_t>& plain)
{
    // A whole chunk whose tag alone is damaged: what it holds tells what it is.
    const TPrefsTag tag = claimed == TPrefsTag::kUser ? TPrefsTag::kUser
                          : PrefsReadableKey(plain.data(), plain.size()).Length() > 0
                              ? TPrefsTag::kPair
                          : IsKeyText(plain) ? TPrefsTag::kInstall
                                             : TPrefsTag::kOther;
    mLog.Line("a chunk's tag is damaged at byte %zu; %s", offset,
              tag == TPrefsTag::kOther ? "what it holds cannot be told" : "read as what it holds");
    return tag;
}

TString TPrefsChunkScanner::KeyOfDamaged(size_t payloadAt, size_t length)
{
    // The key is in the first blocks: a u16, at most 64 characters and a NUL.
    uint8_t first[kKeyBlocks];
    const size_t count = length < sizeof(first) ? length : sizeof(first);
    if (!mAccount.Charge(kKeyBlocks))
        return TString();
    const size_t whole = mCipher.DecryptBlocks(mData + payloadAt, count, first);
    return PrefsReadableKey(first, whole);
}

TPrefsTag TPrefsChunkScanner::TagAt(size_t offset) const
{
    // Readers of the file before checksums look at the first letter only; with them, a
    // tag that differs elsewhere is still read by its first letter, and said.
    switch (mData[offset]) {
    case 'I':
        return TPrefsTag::kInstall;
    case 'U':
        return TPrefsTag::kUser;
    case 'K':
        return TPrefsTag::kPair;
    case 'E':
        return TPrefsTag::kEnd;
    default:
        return TPrefsTag::kOther;
    }
}

bool TPrefsChunkScanner::ExactTagAt(size_t offset) const
{
    if (mSize - offset < 4)
        return false;
    for (const char* known : {"IKEY", "USER", "KVPR", "ENDS"})
        if (std::memcmp(mData + offset, known, 4) == 0)
            return true;
    return false;
}

bool TPrefsChunkScanner::IsOwnedAt(size_t offset) const
{
    return mChecked && (ReadLE32(mData + offset + 4) & kOwnedFlag) != 0;
}

bool TPrefsChunkScanner::IsClosed() const
{
    return mAccount.IsClosed();
}
