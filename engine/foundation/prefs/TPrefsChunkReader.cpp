#include "engine/foundation/prefs/TPrefsChunkReader.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefs.h"

#include <cstring>

namespace {

constexpr size_t kHeader = TPrefs::kChunkHeaderSize;
constexpr uint32_t kCheckedFlag = TPrefs::kCheckedFlag;
constexpr size_t kChecksumSize = 4;
// The end marker as written: header, chunk count, checksum.
constexpr size_t kEndMarkerSize = kHeader + 4 + kChecksumSize;
// A "USER" chunk as written: header, index, checksum.
constexpr size_t kUserChunkSize = kHeader + 2 + kChecksumSize;
// What the search after damage may decipher beyond its share of the file's size.
constexpr size_t kSearchAllowance = 64 << 10;
// EntryAfter's answer when whose the values after a span are cannot be told.
constexpr long kUntold = -2;

TString LoweredText(TString text)
{
    text.MakeLower();
    return text;
}

// The key a "KVPR" plain text shows, when its length and text look whole: ECB damage
// stays inside the 8-byte block it hit, so the key usually survives a damaged value. ""
// when it cannot be told.
TString ReadableKey(const uint8_t* plain, size_t size)
{
    if (size < 3)
        return TString();
    const size_t keySize = ReadLE16(plain);
    if (keySize < 2 || keySize > 64 || size < 2 + keySize || plain[1 + keySize] != 0)
        return TString();
    for (size_t i = 2; i < 1 + keySize; ++i)
        if (plain[i] < 0x20 || plain[i] > 0x7e)
            return TString();
    return PrefsText(plain + 2, keySize - 1);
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

// Why a chunk header with this length field, with room bytes after it in the file, is
// damaged; null when it is sane.
const char* HeaderFault(uint32_t field, bool checkedForm, size_t room)
{
    const uint32_t length = field & ~kCheckedFlag;
    if (((field & kCheckedFlag) != 0) != checkedForm)
        return checkedForm ? "chunk without its checksum" : "chunk length out of range";
    if (length == 0 || length > TPrefs::kMaxChunkLength)
        return "chunk length out of range";
    if (room < length)
        return "truncated chunk";
    return nullptr;
}

} // namespace

TString PrefsText(const uint8_t* p, size_t n)
{
    size_t length = 0;
    while (length < n && p[length] != 0)
        ++length;
    return TString(reinterpret_cast<const char*>(p), int(length));
}

TPrefsChunkReader::TPrefsChunkReader(EncryptionWrapper& cipher, const TString& fileName)
    : mCipher(cipher), mFileName(fileName)
{
}

bool TPrefsChunkReader::Read(const uint8_t* data, size_t size, TPrefsSections& sections,
                             std::vector<TPrefsLoss>& losses, TString& leadingKey)
{
    mData = data;
    mSize = size;
    mChecked = size >= kHeader && (ReadLE32(data + 4) & kCheckedFlag) != 0;
    mSearchBudget = kSearchBudgetFactor * size + kSearchAllowance;
    mSearchCost = 0;
    mRepaired = false;
    mPieces.clear();
    mEnded = false;
    mEndSeen = false;
    mEndCount = 0;
    mTailFault = nullptr;
    mSections = &sections;
    mLosses = &losses;
    Scan();
    const bool read = Place();
    leadingKey = mLeadingKey;
    mPieces.clear();
    return read;
}

// ---------------------------------------------------------------------------------------
// Step 1: the pieces

void TPrefsChunkReader::Scan()
{
    size_t offset = 0;
    while (offset < mSize) {
        if (mChecked && IsEndMarkerAt(offset)) {
            ScanEndMarker(offset);
            return;
        }
        size_t next = offset;
        if (ScanChunkAt(offset, next)) {
            offset = next;
            continue;
        }
        if (!mChecked) {
            // Without checksums nothing after damage can be trusted.
            mTailFault = mFault;
            return;
        }
        ScanDamageAt(offset, next);
        offset = next;
    }
}

void TPrefsChunkReader::ScanEndMarker(size_t offset)
{
    mEndSeen = true;
    const uint8_t* plain = mData + offset + kHeader;
    if (mSize - offset >= kEndMarkerSize &&
        ReadLE32(mData + offset + 4) == ((kEndMarkerSize - kHeader) | kCheckedFlag) &&
        ReadLE32(plain + 4) == TPrefs::ChunkChecksum(plain, 4)) {
        mEnded = true;
        mEndCount = ReadLE32(plain);
        if (std::memcmp(mData + offset, "ENDS", 4) != 0) {
            TraceLog("prefs: %s: the end marker's tag is damaged at byte %zu; read as the end "
                     "marker",
                     mFileName.CStr(), offset);
            mRepaired = true;
        }
        if (offset + kEndMarkerSize < mSize)
            TraceLog("prefs: %s: %zu bytes after the end marker ignored", mFileName.CStr(),
                     mSize - offset - kEndMarkerSize);
        return;
    }
    // Only the end marker is damaged (or cut short): every chunk before it was read.
    TraceLog("prefs: %s: the end marker is damaged at byte %zu; every chunk before it was read",
             mFileName.CStr(), offset);
    mRepaired = true;
}

bool TPrefsChunkReader::ScanChunkAt(size_t offset, size_t& next)
{
    if (mSize - offset < kHeader) {
        mFault = "truncated chunk header";
        return false;
    }
    const uint32_t field = ReadLE32(mData + offset + 4);
    mFault = HeaderFault(field, mChecked, mSize - offset - kHeader);
    if (mFault != nullptr)
        return false;
    const uint32_t length = field & ~kCheckedFlag;
    TPiece piece;
    piece.at = offset;
    piece.end = offset + kHeader + length;
    piece.tag = TagAt(offset);
    if (mChecked && !ExactTagAt(offset)) {
        // A damaged tag: a chunk as written is told by its length too ("USER" alone has
        // 6 bytes, every enciphered payload a multiple of 8).
        if (kHeader + length == kUserChunkSize)
            piece.tag = TTag::kUser;
        else if (piece.tag == TTag::kUser || piece.tag == TTag::kEnd)
            piece.tag = TTag::kOther;
    }
    mFault = Decode(offset, length, piece.tag, piece.plain);
    if (mFault == nullptr && mChecked && !ExactTagAt(offset)) {
        // A whole chunk whose tag alone is damaged: what it holds tells what it is.
        if (piece.tag != TTag::kUser)
            piece.tag = ReadableKey(piece.plain.data(), piece.plain.size()).Length() > 0
                            ? TTag::kPair
                        : IsKeyText(piece.plain) ? TTag::kInstall
                                                 : TTag::kOther;
        TraceLog("prefs: %s: a chunk's tag is damaged at byte %zu; %s", mFileName.CStr(), offset,
                 piece.tag == TTag::kOther ? "what it holds cannot be told"
                                           : "read as what it holds");
        mRepaired = true;
    }
    if (mFault == nullptr) {
        mPieces.push_back(std::move(piece));
        next = offset + kHeader + length;
        return true;
    }
    if (!mChecked)
        return false;
    const size_t follow = offset + kHeader + length;
    if (follow < mSize && !IsChunkAt(follow) && !IsEndMarkerAt(follow)) {
        // Its bytes fail and no chunk follows where its length says: the length is what is
        // damaged (ScanDamageAt finds where the next chunk begins).
        mFault = "chunk length damaged";
        return false;
    }
    if (FindNextChunk(offset + 1, follow) < follow) {
        // A whole chunk begins inside it: its length is damaged too, leading past that one.
        mFault = "chunk length damaged";
        return false;
    }
    // One chunk whose own bytes are damaged: what it was, from its tag or its size.
    switch (piece.tag) {
    case TTag::kPair:
        piece.damage = TDamage::kValue;
        break;
    case TTag::kUser:
        piece.damage = TDamage::kUser;
        break;
    case TTag::kInstall:
        piece.damage = ExactTagAt(offset) ? TDamage::kInstall : TDamage::kValue;
        break;
    default:
        piece.damage = TDamage::kValue;
        break;
    }
    if (piece.damage == TDamage::kValue)
        piece.key = KeyOfDamaged(offset + kHeader, length);
    TraceLog("prefs: %s: %s at byte %zu", mFileName.CStr(), mFault, offset);
    piece.plain.clear();
    mPieces.push_back(std::move(piece));
    next = follow;
    return true;
}

void TPrefsChunkReader::ScanDamageAt(size_t offset, size_t& next)
{
    const char* why = mFault;
    next = FindNextChunk(offset + 1);
    TPiece piece;
    piece.at = offset;
    piece.end = next;
    piece.tag = mSize - offset >= 4 ? TagAt(offset) : TTag::kOther;
    const size_t length = next > offset + kHeader ? next - offset - kHeader : 0;
    if (next < mSize && length > 0 && ExactTagAt(offset) && mSearchCost + length <= mSearchBudget) {
        mSearchCost += length;
        if (Decode(offset, uint32_t(length), piece.tag, piece.plain) == nullptr) {
            TraceLog("prefs: %s: %s at byte %zu; read with the length the next chunk gives",
                     mFileName.CStr(), why, offset);
            mRepaired = true;
            mPieces.push_back(std::move(piece));
            return;
        }
    }
    piece.plain.clear();
    piece.damage = TDamage::kUnknown;
    if (piece.tag == TTag::kPair && ExactTagAt(offset) && next > offset + kHeader)
        piece.key = KeyOfDamaged(offset + kHeader, next - offset - kHeader);
    if (next < mSize)
        TraceLog("prefs: %s: %s at byte %zu; reading goes on at the next whole chunk, at byte %zu",
                 mFileName.CStr(), why, offset, next);
    else
        TraceLog("prefs: %s: %s at byte %zu; no whole chunk after it", mFileName.CStr(), why,
                 offset);
    mPieces.push_back(std::move(piece));
}

size_t TPrefsChunkReader::FindNextChunk(size_t from, size_t before)
{
    const size_t end = before < mSize ? before : mSize;
    for (size_t at = from; at < end && mSize - at >= kHeader; ++at) {
        const uint8_t first = mData[at];
        if ((first != 'I' && first != 'U' && first != 'K' && first != 'E') || !HeaderAt(at))
            continue;
        // A chunk as written is followed by another, or by the end marker: a place whose
        // length leads nowhere of the kind is passed over without deciphering anything.
        const size_t follow = at + kHeader + (ReadLE32(mData + at + 4) & ~kCheckedFlag);
        if (TagAt(at) != TTag::kEnd && !HeaderAt(follow) && !IsEndMarkerAt(follow))
            continue;
        if (IsChunkAt(at))
            return at;
        if (mSearchCost >= mSearchBudget) {
            TraceLog("prefs: %s: the search for a whole chunk after damage stopped at byte %zu "
                     "(it had deciphered %zu bytes); the rest counts as lost",
                     mFileName.CStr(), at, mSearchCost);
            return mSize;
        }
    }
    return end;
}

bool TPrefsChunkReader::HeaderAt(size_t offset) const
{
    if (offset >= mSize || mSize - offset < kHeader || !ExactTagAt(offset))
        return false;
    return HeaderFault(ReadLE32(mData + offset + 4), true, mSize - offset - kHeader) == nullptr;
}

bool TPrefsChunkReader::IsChunkAt(size_t offset)
{
    if (!HeaderAt(offset))
        return false;
    const uint32_t length = ReadLE32(mData + offset + 4) & ~kCheckedFlag;
    if (mSearchCost + length > mSearchBudget) {
        mSearchCost = mSearchBudget;
        return false;
    }
    mSearchCost += length;
    TPrefsValue plain;
    return Decode(offset, length, TagAt(offset), plain) == nullptr;
}

bool TPrefsChunkReader::IsEndMarkerAt(size_t offset) const
{
    if (offset >= mSize)
        return false;
    const size_t present = mSize - offset < 4 ? mSize - offset : 4;
    if (std::memcmp(mData + offset, "ENDS", present) == 0)
        return true;
    if (mSize - offset < kEndMarkerSize ||
        ReadLE32(mData + offset + 4) != ((kEndMarkerSize - kHeader) | kCheckedFlag))
        return false;
    const uint8_t* plain = mData + offset + kHeader;
    return ReadLE32(plain + 4) == TPrefs::ChunkChecksum(plain, 4);
}

const char* TPrefsChunkReader::Decode(size_t offset, uint32_t length, TTag tag, TPrefsValue& plain)
{
    const uint8_t* payload = mData + offset + kHeader;
    if (tag == TTag::kUser || tag == TTag::kEnd) {
        plain.assign(payload, payload + length);
    } else {
        // Blowfish blocks of 8; a length that is no multiple of 8 is filled up with zeros.
        plain.assign((size_t(length) + 7) / 8 * 8, 0);
        std::memcpy(plain.data(), payload, length);
        mCipher.DecryptBlocks(plain.data(), plain.size(), plain.data());
        const int padding = int(int8_t(plain.back()));
        if (padding < 0 || size_t(padding) >= plain.size())
            return "chunk does not decipher (wrong key or damaged)";
        plain.resize(plain.size() - size_t(padding));
    }
    if (mChecked) {
        if (plain.size() < kChecksumSize ||
            ReadLE32(plain.data() + plain.size() - kChecksumSize) !=
                TPrefs::ChunkChecksum(plain.data(), plain.size() - kChecksumSize))
            return "chunk fails its checksum";
        plain.resize(plain.size() - kChecksumSize);
    }
    return nullptr;
}

TString TPrefsChunkReader::KeyOfDamaged(size_t payloadAt, size_t length)
{
    // The key is in the first blocks: a u16, at most 64 characters and a NUL.
    uint8_t first[72];
    const size_t count = length < sizeof(first) ? length : sizeof(first);
    const size_t whole = mCipher.DecryptBlocks(mData + payloadAt, count, first);
    return ReadableKey(first, whole);
}

TPrefsChunkReader::TTag TPrefsChunkReader::TagAt(size_t offset) const
{
    // Readers of the file before checksums look at the first letter only; with them, a
    // tag that differs elsewhere is still read by its first letter, and said.
    switch (mData[offset]) {
    case 'I':
        return TTag::kInstall;
    case 'U':
        return TTag::kUser;
    case 'K':
        return TTag::kPair;
    case 'E':
        return TTag::kEnd;
    default:
        return TTag::kOther;
    }
}

bool TPrefsChunkReader::ExactTagAt(size_t offset) const
{
    if (mSize - offset < 4)
        return false;
    for (const char* known : {"IKEY", "USER", "KVPR", "ENDS"})
        if (std::memcmp(mData + offset, known, 4) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Step 2: placing the values

bool TPrefsChunkReader::Place()
{
    size_t index = 0;
    if (!PlaceLeading(index)) {
        if (mSize > 0) {
            TPrefsLoss loss;
            loss.kind = TPrefsLoss::TKind::kFile;
            mLosses->push_back(loss);
        }
        return false;
    }
    TPlace place;
    place.section = mLeadingKey;
    for (; index < mPieces.size(); ++index) {
        const TPiece& piece = mPieces[index];
        if (piece.damage == TDamage::kNone) {
            if (!PlaceChunk(piece, place))
                return true;
        } else if (!PlaceDamage(place, index)) {
            return true;
        }
    }
    if (mTailFault != nullptr) {
        LoseRest(place, mTailFault, mPieces.empty() ? 0 : mPieces.back().end);
    } else if (mChecked && !mEndSeen) {
        LoseRest(place, "file ends before its end marker", mSize);
    } else if (mEnded && CountUnknown() == 0 && mEndCount > CountChunks()) {
        TPrefsLoss loss;
        loss.kind = TPrefsLoss::TKind::kUnplaced;
        loss.section = place.section;
        loss.count = mEndCount - CountChunks();
        Lose(loss, "the end marker counts chunks that are not there", mSize);
    }
    return true;
}

bool TPrefsChunkReader::PlaceLeading(size_t& index)
{
    size_t first = 0;
    while (first < mPieces.size() && mPieces[first].damage != TDamage::kNone)
        ++first;
    if (first == mPieces.size() || mPieces[first].tag != TTag::kInstall) {
        const char* why = mFault != nullptr && first == 0 ? mFault
                          : mTailFault != nullptr         ? mTailFault
                                                          : "does not begin with an install key";
        if (first > 0 && first < mPieces.size())
            why = "the leading install key chunk is damaged and no other follows it";
        TraceLog("prefs: %s: %s; nothing loaded", mFileName.CStr(), mSize == 0 ? "empty" : why);
        return false;
    }
    if (first > 0) {
        // The next chunk repeats the install key: only its leading copy is lost.
        TraceLog("prefs: %s: the leading install key chunk is damaged; skipped, the rest read",
                 mFileName.CStr());
        mRepaired = true;
    }
    const TPrefsValue& plain = mPieces[first].plain;
    mLeadingKey = LoweredText(PrefsText(plain.data(), plain.size()));
    index = first + 1;
    return true;
}

bool TPrefsChunkReader::PlaceChunk(const TPiece& piece, TPlace& place)
{
    const TPrefsValue& p = piece.plain;
    switch (piece.tag) {
    case TTag::kInstall:
        place.section = LoweredText(PrefsText(p.data(), p.size()));
        (*mSections)[place.section]; // a section without entries is kept too
        place.lastKey = TString();
        place.lastUser = -1;
        return true;
    case TTag::kUser: {
        if (p.size() < 2 || ReadLE16(p.data()) > TPrefs::kMaxEntryIndex) {
            LoseRest(place, "bad user chunk", piece.at);
            return false;
        }
        const long index = ReadLE16(p.data());
        if (mChecked && index <= place.lastUser) {
            // As written, users follow in order within a section: a lower one begins
            // another section whose install key chunk was lost.
            LoseRest(place, "user chunk out of order (an install key chunk was lost)", piece.at);
            return false;
        }
        place.entry = size_t(index);
        place.lastUser = index;
        place.lastKey = TString();
        SectionOf(place);
        return true;
    }
    case TTag::kPair: {
        const size_t keySize = p.size() >= 2 ? ReadLE16(p.data()) : 0;
        if (keySize == 0 || p.size() < keySize + 2) {
            LoseRest(place, "key length beyond its chunk", piece.at);
            return false;
        }
        const TString key = PrefsText(p.data() + 2, keySize - 1);
        SectionOf(place)[place.entry][key] = TPrefsValue(p.begin() + long(2 + keySize), p.end());
        place.lastKey = key;
        return true;
    }
    default:
        LoseRest(place, "unknown chunk", piece.at);
        return false;
    }
}

bool TPrefsChunkReader::PlaceDamage(TPlace& place, size_t& index)
{
    const TPiece& piece = mPieces[index];
    TPrefsLoss loss;
    loss.kind = TPrefsLoss::TKind::kValues;
    loss.section = place.section;
    loss.user = int(place.entry) - 1;
    loss.after = place.lastKey;
    loss.size = piece.end - piece.at;
    switch (piece.damage) {
    case TDamage::kValue:
        if (piece.key.Length() > 0) {
            loss.kind = TPrefsLoss::TKind::kValue;
            loss.key = piece.key;
        } else {
            loss.before = NextKey(index);
            loss.atLeastOne = true;
        }
        Lose(loss, "a value's chunk is damaged", piece.at);
        return true;
    case TDamage::kUser:
        // As written, users follow from 0 within a section: the values after it are the
        // next user's.
        place.entry = size_t(place.lastUser + 1) > size_t(TPrefs::kMaxEntryIndex)
                          ? size_t(TPrefs::kMaxEntryIndex)
                          : size_t(place.lastUser + 1);
        place.lastUser = long(place.entry);
        place.lastKey = TString();
        SectionOf(place);
        TraceLog("prefs: %s: a user chunk is damaged at byte %zu; the values after it are taken "
                 "as user %d's, the next one in the file's order",
                 mFileName.CStr(), piece.at, int(place.entry) - 1);
        mRepaired = true;
        return true;
    case TDamage::kInstall:
        LoseRest(place, "an install key chunk is damaged", piece.at);
        return false;
    default:
        break;
    }
    if (piece.key.Length() > 0) {
        // The span begins with this value's chunk.
        TPrefsLoss value = loss;
        value.kind = TPrefsLoss::TKind::kValue;
        value.key = piece.key;
        Lose(value, "a value's chunk is damaged", piece.at);
        loss.after = piece.key;
        place.lastKey = piece.key;
    }
    if (piece.end >= mSize) {
        LoseRest(place, "damaged chunks to the end of the file", piece.at);
        return false;
    }
    const long after = EntryAfter(index, place);
    if (after == kUntold) {
        // Whose the values after it are cannot be told: they are left out, never placed
        // under a user they may not belong to.
        LeaveOut(index, loss);
        return true;
    }
    // The span began in the current entry, or before any user of the section.
    const long first = place.lastUser < 0 ? -1 : long(place.entry);
    const TString next = NextKey(index);
    if (after == first && first < 0) {
        // Before any user of the section: nothing of a user was there.
        TraceLog("prefs: %s: damaged bytes at byte %zu, before any user chunk; nothing lost",
                 mFileName.CStr(), piece.at);
        mRepaired = true;
        return true;
    }
    if (after == first) {
        loss.before = next;
        // A chunk began there when its tag did, or when the end marker counts one more.
        const bool heldChunk =
            ExactTagAt(piece.at) || (mEnded && CountUnknown() == 1 && mEndCount > CountChunks());
        loss.atLeastOne = piece.key.Length() == 0 && heldChunk;
        Lose(loss, "damaged chunks", piece.at);
        return true;
    }
    if (first >= 0)
        Lose(loss, "damaged chunks, a user chunk among them", piece.at);
    for (long entry = first + 1; entry <= after; ++entry) {
        TPrefsLoss later;
        later.kind = TPrefsLoss::TKind::kValues;
        later.section = place.section;
        later.user = int(entry) - 1;
        later.before = entry == after ? next : TString();
        Lose(later, "damaged chunks, a user chunk among them", piece.at);
    }
    place.entry = size_t(after);
    place.lastUser = after;
    place.lastKey = TString();
    SectionOf(place);
    return true;
}

long TPrefsChunkReader::EntryAfter(size_t index, const TPlace& place) const
{
    const TString next = NextKey(index);
    // A key that does not sort after the last one begins another user's values.
    const bool anotherUser =
        next.Length() > 0 && place.lastKey.Length() > 0 && !(place.lastKey < next);
    const long current = place.lastUser < 0 ? -1 : long(place.entry);
    long damagedUsers = 0;
    for (size_t k = index + 1; k < mPieces.size(); ++k) {
        const TPiece& piece = mPieces[k];
        if (piece.damage == TDamage::kUser) {
            ++damagedUsers;
            continue;
        }
        if (piece.damage == TDamage::kValue ||
            (piece.damage == TDamage::kNone && piece.tag == TTag::kPair))
            continue;
        if (piece.damage != TDamage::kNone || piece.tag != TTag::kUser)
            break;
        if (piece.plain.size() < 2)
            return kUntold;
        // Users follow in order: the next user chunk's index tells whose the values are.
        const long after = long(ReadLE16(piece.plain.data())) - 1 - damagedUsers;
        if (after < current || (after == current && anotherUser))
            return kUntold;
        return after;
    }
    // No user chunk follows in the section: the end marker's count tells how many chunks
    // the span held, when it is the only span whose content is not known.
    if (!mEnded || CountUnknown() != 1 || mEndCount < CountChunks())
        return kUntold;
    const size_t held = mEndCount - CountChunks();
    const TPiece& span = mPieces[index];
    long after = kUntold;
    if (held == 0 || (held == 1 && span.tag == TTag::kPair))
        after = current;
    else if (held == 1 && span.tag == TTag::kUser)
        after = place.lastUser + 1;
    if (after == current && anotherUser)
        return kUntold;
    return after;
}

size_t TPrefsChunkReader::CountChunks() const
{
    size_t count = 0;
    for (const TPiece& piece : mPieces)
        if (piece.damage != TDamage::kUnknown)
            ++count;
    return count;
}

size_t TPrefsChunkReader::CountUnknown() const
{
    size_t count = 0;
    for (const TPiece& piece : mPieces)
        if (piece.damage == TDamage::kUnknown)
            ++count;
    return count;
}

TString TPrefsChunkReader::NextKey(size_t index) const
{
    for (size_t k = index + 1; k < mPieces.size(); ++k) {
        const TPiece& piece = mPieces[k];
        if (piece.damage == TDamage::kValue)
            continue;
        if (piece.damage != TDamage::kNone || piece.tag != TTag::kPair)
            return TString();
        return ReadableKey(piece.plain.data(), piece.plain.size());
    }
    return TString();
}

void TPrefsChunkReader::LeaveOut(size_t& index, TPrefsLoss& loss)
{
    size_t k = index + 1;
    for (; k < mPieces.size(); ++k) {
        const TPiece& piece = mPieces[k];
        if (piece.damage == TDamage::kNone && piece.tag != TTag::kPair)
            break;
        if (piece.damage != TDamage::kNone || piece.plain.size() < 2)
            continue;
        const size_t keySize = ReadLE16(piece.plain.data());
        if (keySize == 0 || piece.plain.size() < keySize + 2)
            continue;
        loss.shown.emplace_back(
            PrefsText(piece.plain.data() + 2, keySize - 1),
            TPrefsValue(piece.plain.begin() + long(2 + keySize), piece.plain.end()));
    }
    // What the span itself held is not all that is lost: no size rules anything out.
    loss.size = 0;
    const bool userFollows = k < mPieces.size() && mPieces[k].tag == TTag::kUser;
    const size_t at = mPieces[index].at;
    Lose(loss, "damaged chunks; whose the values after them are cannot be told", at);
    TPrefsLoss later;
    later.kind = TPrefsLoss::TKind::kLater;
    later.section = loss.section;
    later.user = loss.user;
    if (userFollows && mPieces[k].plain.size() >= 2) {
        // Only the users before the next whole user chunk.
        const int upTo = int(ReadLE16(mPieces[k].plain.data())) - 1;
        for (int user = loss.user + 1; user < upTo; ++user) {
            TPrefsLoss between;
            between.kind = TPrefsLoss::TKind::kValues;
            between.section = loss.section;
            between.user = user;
            Lose(between, "damaged chunks; whose the values after them are cannot be told", at);
        }
    } else {
        Lose(later, "damaged chunks; whose the values after them are cannot be told", at);
    }
    index = k - 1;
}

void TPrefsChunkReader::Lose(TPrefsLoss loss, const char* why, size_t at)
{
    TString what;
    switch (loss.kind) {
    case TPrefsLoss::TKind::kFile:
        what = "the whole file";
        break;
    case TPrefsLoss::TKind::kValue:
        what = TString::Printf("the value \"%s\" of user %d", loss.key.CStr(), loss.user);
        break;
    case TPrefsLoss::TKind::kValues:
        what = TString::Printf("%s values of user %d with keys after \"%s\" and before \"%s\"",
                               loss.atLeastOne ? "one or more" : "any", loss.user,
                               loss.after.CStr(), loss.before.CStr());
        break;
    case TPrefsLoss::TKind::kLater:
        what = TString::Printf("every user after user %d", loss.user);
        break;
    case TPrefsLoss::TKind::kUnplaced:
        what = TString::Printf("%zu chunks, which cannot be told", loss.count);
        break;
    }
    TraceLog("prefs: %s: %s at byte %zu; lost %s of \"%s\"%s", mFileName.CStr(), why, at,
             what.CStr(), loss.section.CStr(),
             loss.shown.empty() ? ""
                                : " (the values the damage left readable are kept in the copy)");
    mLosses->push_back(std::move(loss));
}

void TPrefsChunkReader::LoseRest(const TPlace& place, const char* why, size_t at)
{
    TPrefsLoss values;
    values.kind = TPrefsLoss::TKind::kValues;
    values.section = place.section;
    values.user = int(place.entry) - 1;
    values.after = place.lastKey;
    Lose(values, why, at);
    TPrefsLoss later = values;
    later.kind = TPrefsLoss::TKind::kLater;
    later.after = TString();
    Lose(later, why, at);
}

TPrefsSection& TPrefsChunkReader::SectionOf(const TPlace& place)
{
    TPrefsSection& section = (*mSections)[place.section];
    if (section.size() < place.entry + 1)
        section.resize(place.entry + 1);
    return section;
}
