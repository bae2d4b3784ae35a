#include "engine/foundation/prefs/TPrefs.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/files/TFile.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "engine/platform/TFileSystem.h"
#include "engine/platform/TSafeFile.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kChunkHeader = 8;
// No real preferences file comes near this; anything larger is not read into memory.
constexpr int64_t kMaxFileSize = 64 << 20;

// Text of at most n bytes, ending early at a NUL.
TString TextOf(const uint8_t* p, size_t n)
{
    size_t length = 0;
    while (length < n && p[length] != 0)
        ++length;
    return TString(reinterpret_cast<const char*>(p), int(length));
}

TString Lowered(TString text)
{
    text.MakeLower();
    return text;
}

// The bytes of a file, at most kMaxFileSize of them whatever size the file claims (a
// device claims none and never ends).
std::vector<uint8_t> ReadWholeFile(const TString& path, TFileMode mode, bool* opened)
{
    std::vector<uint8_t> bytes;
    TFile file;
    *opened = file.Open(path, mode);
    if (!*opened)
        return bytes;
    uint8_t buffer[4096];
    for (;;) {
        size_t room = size_t(kMaxFileSize) - bytes.size();
        size_t got = file.Read(buffer, room < sizeof(buffer) ? room : sizeof(buffer));
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (bytes.size() == size_t(kMaxFileSize) && file.Read(buffer, 1) == 1)
        TraceLog("prefs: %s: larger than %lld bytes; only those are read", path.CStr(),
                 (long long)kMaxFileSize);
    return bytes;
}

// What stands at a disk location that cannot be read as the preferences file, or ""
// when it can be tried (or does not exist). Pipes and devices are never opened: opening
// one may wait for ever, and reading one may never end.
TString UnreadableReason(const TString& location)
{
    if (!IsDiskLocation(location))
        return TString();
    TFileSystem& files = TFileSystem::Get();
    if (files.IsBrokenLink(location.CStr()))
        return "a link that leads nowhere (a missing target or a loop)";
    if (files.IsFolder(location.CStr()))
        return "a folder";
    if (files.IsSpecialFile(location.CStr()))
        return "not a regular file";
    return TString();
}

// The first free name for a copy of the file at location: location + suffix, else that +
// ".2", ".3", ... A name is taken when anything at all stands there, readable or not.
std::string FreeKeptName(const std::string& location, const char* suffix)
{
    TFileSystem& files = TFileSystem::Get();
    const std::string first = location + suffix;
    if (!files.Exists(first))
        return first;
    for (int number = 2;; ++number) {
        std::string numbered = first + "." + std::to_string(number);
        if (!files.Exists(numbered))
            return numbered;
    }
}

// CRC-32 (the polynomial of zip and PNG).
uint32_t Crc32(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// The key a damaged "KVPR" plain text still shows, when its length and text look whole:
// ECB damage stays inside the 8-byte block it hit, so the key usually survives a
// damaged value. "" when it cannot be told.
TString RecoverKey(const std::vector<uint8_t>& plain)
{
    if (plain.size() < 3)
        return TString();
    size_t keySize = ReadLE16(plain.data());
    if (keySize < 2 || keySize > 64 || plain.size() < 2 + keySize || plain[1 + keySize] != 0)
        return TString();
    for (size_t i = 2; i < 1 + keySize; ++i)
        if (plain[i] < 0x20 || plain[i] > 0x7e)
            return TString();
    return TextOf(plain.data() + 2, keySize - 1);
}

// One chunk as read: its tag's first letter and its plain payload.
struct TChunk
{
    char kind = 0;
    std::vector<uint8_t> payload;
};

// Set in a chunk's length field: its plain text ends with the CRC-32 of what precedes it.
constexpr uint32_t kCheckedFlag = 0x80000000u;
constexpr size_t kChecksumSize = 4;
// The end marker as written: header, chunk count, checksum.
constexpr size_t kEndMarkerSize = kChunkHeader + 4 + kChecksumSize;
constexpr const char* kUnreadableSuffix = ".unreadable";

bool IsKnownTag(const uint8_t* tag)
{
    for (const char* known : {"IKEY", "USER", "KVPR", "ENDS"})
        if (std::memcmp(tag, known, 4) == 0)
            return true;
    return false;
}

// Whether what begins at offset is the end marker, damaged or cut short: its tag (as
// much of it as the file holds), or, its tag damaged, a header and payload of the end
// marker's size whose checksum holds.
bool IsEndMarkerAt(const uint8_t* data, size_t size, size_t offset)
{
    if (offset >= size)
        return false;
    const size_t present = size - offset < 4 ? size - offset : 4;
    if (std::memcmp(data + offset, "ENDS", present) == 0)
        return true;
    if (size - offset < kEndMarkerSize ||
        ReadLE32(data + offset + 4) != ((kEndMarkerSize - kChunkHeader) | kCheckedFlag))
        return false;
    const uint8_t* plain = data + offset + kChunkHeader;
    return ReadLE32(plain + 4) == Crc32(plain, 4);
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

TPrefs::TPrefs(bool saveEnabled)
    : TPrefs(saveEnabled, GetConfig("encryptionkey", ""), GetConfig("installkey", ""))
{
}

TPrefs::TPrefs(bool saveEnabled, const TString& encryptionKey, const TString& installKey)
    : mEncryptionKey(encryptionKey), mSaveEnabled(saveEnabled)
{
    mCipher.Init(encryptionKey);
    if (encryptionKey.Length() == 0)
        TraceLog("ERROR: No encryption key set before TPrefs construction!");
    mInstallKey = installKey.Length() > 0 ? installKey : TString("unknown");
    Load();
}

TPrefs::~TPrefs() = default;

uint32_t TPrefs::LegacyChecksum(const TString& text)
{
    uint32_t sum = 0;
    for (int i = 0; i < text.Length(); ++i)
        sum ^= uint32_t(int32_t(int8_t(text.CharAt(i)))) << ((i % 4) * 8);
    return sum;
}

// ---------------------------------------------------------------------------------------
// Values

TPrefs::TSection& TPrefs::CurrentSection()
{
    return mSections[mInstallKey];
}

void TPrefs::SetInstallKey(const TString& key)
{
    mInstallKey = Lowered(key);
    CurrentSection();
}

const TPrefs::TValue* TPrefs::FindValue(const TString& key, int user) const
{
    auto section = mSections.find(mInstallKey);
    if (section == mSections.end() || user < -1 || user + 1 >= int(section->second.size()))
        return nullptr;
    const TEntry& entry = section->second[size_t(user + 1)];
    auto value = entry.find(key);
    return value == entry.end() ? nullptr : &value->second;
}

TString TPrefs::GetString(const TString& key, const TString& defaultValue, int user) const
{
    const TValue* value = FindValue(key, user);
    if (value == nullptr)
        return defaultValue;
    return TextOf(value->data(), value->size());
}

int TPrefs::GetInt(const TString& key, int defaultValue, int user) const
{
    return std::atoi(GetString(key, TString::Printf("%d", defaultValue), user).CStr());
}

int TPrefs::GetBinary(const TString& key, void* buffer, int bufferSize, int user) const
{
    const TValue* value = FindValue(key, user);
    if (value == nullptr)
        return -1;
    int size = int(value->size());
    if (buffer == nullptr || bufferSize < size)
        return size;
    if (size > 0)
        std::memcpy(buffer, value->data(), value->size());
    return 0;
}

bool TPrefs::SetString(const TString& key, const TString& value, int user, bool saveNow)
{
    const uint8_t* text = reinterpret_cast<const uint8_t*>(value.CStr());
    return SetValue(key, TValue(text, text + value.Length() + 1), user, saveNow);
}

bool TPrefs::SetInt(const TString& key, int value, int user, bool saveNow)
{
    return SetString(key, TString::Printf("%d", value), user, saveNow);
}

bool TPrefs::SetBinary(const TString& key, const void* bytes, int count, int user, bool saveNow)
{
    if (count < 0 || (count > 0 && bytes == nullptr)) {
        TraceLog("prefs: %s: refused a value of %d bytes", key.CStr(), count);
        return false;
    }
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    return SetValue(key, count > 0 ? TValue(begin, begin + count) : TValue(), user, saveNow);
}

bool TPrefs::SetValue(const TString& key, TValue value, int user, bool saveNow)
{
    if (user < -1 || user > kMaxUser) {
        TraceLog("prefs: %s: refused user %d (valid: -1 to %d)", key.CStr(), user, kMaxUser);
        return false;
    }
    // The enciphered "KVPR" payload (2 + key + NUL + value + padding) must stay readable.
    size_t payload = 2 + size_t(key.Length()) + 1 + value.size() + 8;
    if (key.Length() >= 0xffff || payload > kMaxChunkLength) {
        TraceLog("prefs: %s: refused a value of %zu bytes (too large for the file)", key.CStr(),
                 value.size());
        return false;
    }
    TSection& section = CurrentSection();
    if (int(section.size()) < user + 2)
        section.resize(size_t(user + 2));
    section[size_t(user + 1)][key] = std::move(value);
    if (saveNow)
        Save();
    return true;
}

int TPrefs::GetUserCount() const
{
    auto section = mSections.find(mInstallKey);
    if (section == mSections.end() || section->second.empty())
        return 0;
    return int(section->second.size()) - 1;
}

bool TPrefs::DeleteUser(int n)
{
    if (n < 0 || n >= GetUserCount()) {
        TraceLog("prefs: refused to delete user %d (users: %d)", n, GetUserCount());
        return false;
    }
    TSection& section = CurrentSection();
    section.erase(section.begin() + (n + 1));
    return true;
}

// ---------------------------------------------------------------------------------------
// Loading

TPrefs::TInstallText TPrefs::ReadInstallText()
{
    TInstallText result;
    std::vector<uint8_t> bytes = ReadWholeFile("install.txt", kFileReadText, &result.exists);
    result.text = TString(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    return result;
}

void TPrefs::Load()
{
    TInstallText install = ReadInstallText();
    bool adopt = install.exists && install.text.Length() == 0;
    if (install.exists && !adopt)
        mInstallKey = install.text;
    SetInstallKey(mInstallKey);

    mLosses.clear();
    mFileState = TFileState::kMissing;
    mUnreadableReason = TString();
    mKeptName.clear();
    mUnreadablePending = false;
    const TString resolved = ResolvePath(mFileName, false);
    TFileSystem& files = TFileSystem::Get();
    TString reason = UnreadableReason(resolved);
    if (reason.Length() > 0) {
        // Whatever stands there (a link whose target a synced folder has not brought back
        // yet, say) is the player's: it is set aside, never replaced, and the player told.
        mUnreadableReason = reason;
        mFileState = TFileState::kUnreadable;
        mUnreadablePending = true;
        mKeptName = FreeKeptName(resolved.CStr(), kUnreadableSuffix);
        TraceLog("ERROR: prefs: %s: is %s; not read; left as it is and set aside as %s at "
                 "the next save",
                 mFileName.CStr(), reason.CStr(), mKeptName.c_str());
        return;
    }
    mLinkTarget = IsDiskLocation(resolved) ? files.LinkTarget(resolved.CStr()) : std::string();
    if (!mLinkTarget.empty())
        TraceLog("prefs: %s: a link to %s; read and saved there", mFileName.CStr(),
                 mLinkTarget.c_str());
    bool opened = false;
    std::vector<uint8_t> bytes = ReadWholeFile(mFileName, kFileReadBinary, &opened);
    if (!opened) {
        const std::string location = FileLocation();
        if (!location.empty() && files.Exists(location)) {
            // There, but not ours to read: never taken for a missing file, never replaced.
            const std::string why = files.WhyUnreadable(location);
            mUnreadableReason =
                why.empty() ? TString("it could not be opened") : TString(why.c_str());
            mFileState = TFileState::kUnreadable;
            mUnreadablePending = true;
            mKeptName = FreeKeptName(location, kUnreadableSuffix);
            TraceLog("ERROR: prefs: %s: cannot be read (%s); nothing loaded; the file is left "
                     "as it is and set aside as %s at the next save",
                     mFileName.CStr(), mUnreadableReason.CStr(), mKeptName.c_str());
        }
        return;
    }
    mFileState = TFileState::kWhole;
    bool whole = false;
    if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '>') {
        // A file that could not be read is left alone rather than replaced by nothing.
        whole = ReadLegacyXml(bytes.data(), bytes.size(), adopt);
        if (!whole)
            mLosses.push_back({mInstallKey, -1, TString()});
        if (whole) {
            TraceLog("prefs: %s: converting the older XML form", mFileName.CStr());
            Save();
        }
    } else {
        whole =
            ReadChunks(bytes.data(), bytes.size(), adopt) && mLosses.empty() && !mDamageRepaired;
    }
    if (!whole && !bytes.empty()) {
        mFileState = TFileState::kDamaged;
        mDamagedOriginal = std::move(bytes);
        const std::string location = FileLocation();
        if (!location.empty())
            mKeptName = FreeKeptName(location, kDamagedSuffix);
    }
}

std::string TPrefs::FileLocation() const
{
    if (!mLinkTarget.empty())
        return mLinkTarget;
    const TString location = ResolvePath(mFileName, false);
    return IsDiskLocation(location) ? std::string(location.CStr()) : std::string();
}

bool TPrefs::LoadFromBytes(const uint8_t* data, size_t size)
{
    mLosses.clear();
    if (size >= 2 && data[0] == '<' && data[1] == '>')
        return ReadLegacyXml(data, size, false);
    return ReadChunks(data, size, false);
}

const char* TPrefs::DecodeChunk(const uint8_t* payload, uint32_t length, char kind,
                                bool checkedForm, std::vector<uint8_t>& plain)
{
    const bool sealed = kind != 'U' && kind != 'E';
    if (!sealed) {
        plain.assign(payload, payload + length);
    } else {
        size_t plainSize = mCipher.Decrypt(payload, length, nullptr, 0, false);
        plain.assign(plainSize, 0);
        if (plainSize == 0 || mCipher.Decrypt(payload, length, plain.data(), plainSize, false) != 0)
            return "chunk does not decipher (wrong key or damaged)";
    }
    if (checkedForm) {
        if (plain.size() < kChecksumSize || ReadLE32(plain.data() + plain.size() - kChecksumSize) !=
                                                Crc32(plain.data(), plain.size() - kChecksumSize))
            return "chunk fails its checksum";
        plain.resize(plain.size() - kChecksumSize);
    }
    return nullptr;
}

bool TPrefs::IsChunkAt(const uint8_t* data, size_t size, size_t offset)
{
    if (offset > size || size - offset < kChunkHeader || !IsKnownTag(data + offset))
        return false;
    const uint32_t field = ReadLE32(data + offset + 4);
    if (HeaderFault(field, true, size - offset - kChunkHeader) != nullptr)
        return false;
    std::vector<uint8_t> plain;
    return DecodeChunk(data + offset + kChunkHeader, field & ~kCheckedFlag, char(data[offset]),
                       true, plain) == nullptr;
}

bool TPrefs::ReadChunks(const uint8_t* data, size_t size, bool adoptInstallKey)
{
    mDamageRepaired = false;
    size_t offset = 0;
    size_t chunkAt = 0;
    size_t chunksRead = 0;
    const char* damage = nullptr;
    bool checkedForm = size >= kChunkHeader && (ReadLE32(data + 4) & kCheckedFlag) != 0;
    // Reads the next chunk. False at the end or at damage; in a file with checksums, a
    // "KVPR" or "USER" whose own bytes are damaged comes back as kind 'X' or 'V' with its
    // plain text, since the chunks after it can still be read.
    auto nextChunk = [&](TChunk& chunk) -> bool {
        chunkAt = offset;
        if (size - offset < kChunkHeader) {
            damage = offset == size ? nullptr : "truncated chunk header";
            return false;
        }
        const uint32_t field = ReadLE32(data + offset + 4);
        damage = HeaderFault(field, checkedForm, size - offset - kChunkHeader);
        if (damage != nullptr)
            return false;
        const uint32_t length = field & ~kCheckedFlag;
        chunk.kind = char(data[offset]);
        offset += kChunkHeader + length;
        ++chunksRead;
        damage = DecodeChunk(data + chunkAt + kChunkHeader, length, chunk.kind, checkedForm,
                             chunk.payload);
        if (damage == nullptr)
            return true;
        if (checkedForm && offset < size && !IsChunkAt(data, size, offset) &&
            !IsEndMarkerAt(data, size, offset)) {
            // Its bytes fail and no chunk follows where its length says: the length is
            // what is damaged (passOver finds where the next chunk begins).
            offset = chunkAt;
            --chunksRead;
            damage = "chunk length damaged";
            return false;
        }
        if (checkedForm && chunk.kind == 'U') {
            chunk.kind = 'V';
            return true;
        }
        // A value's chunk, or one whose tag is damaged too: one value at most is lost.
        if (checkedForm && (chunk.kind == 'K' || !IsKnownTag(data + chunkAt))) {
            chunk.kind = 'X';
            return true;
        }
        return false;
    };
    // The first whole chunk after the one at chunkAt, or size when there is none.
    auto findNext = [&]() {
        for (size_t at = chunkAt + 1; at + kChunkHeader <= size; ++at)
            if (IsChunkAt(data, size, at))
                return at;
        return size;
    };
    // After a damaged chunk header (reading stopped where the chunk begins), in a file
    // with checksums: goes on at the next whole chunk. The damaged one comes back read
    // with the length that gives when its bytes check out, else as kind 'L' (lost), its
    // tag's first letter in lostKind. False when there is no whole chunk after it.
    char lostKind = 0;
    auto passOver = [&](TChunk& chunk) -> bool {
        if (damage == nullptr || !checkedForm || offset != chunkAt)
            return false;
        const size_t next = findNext();
        if (next == size)
            return false;
        const char* why = damage;
        offset = next;
        ++chunksRead;
        damage = nullptr;
        chunk.kind = char(data[chunkAt]);
        if (next > chunkAt + kChunkHeader && IsKnownTag(data + chunkAt) &&
            DecodeChunk(data + chunkAt + kChunkHeader, uint32_t(next - chunkAt - kChunkHeader),
                        chunk.kind, true, chunk.payload) == nullptr) {
            TraceLog("prefs: %s: %s at byte %zu; read with the length the next chunk gives",
                     mFileName.CStr(), why, chunkAt);
            mDamageRepaired = true;
            return true;
        }
        TraceLog("prefs: %s: %s at byte %zu; reading goes on at the next whole chunk, at byte %zu",
                 mFileName.CStr(), why, chunkAt, next);
        lostKind = chunk.kind;
        chunk.kind = 'L';
        return true;
    };

    TChunk chunk;
    if (!nextChunk(chunk) || chunk.kind != 'I') {
        const char* why = damage ? damage : "does not begin with an install key";
        // A damaged leading chunk (its bytes do not decipher or fail their checksum, its
        // tag is none of the four, or its length is damaged and a whole chunk follows
        // further on): the next chunk is whole and repeats an install key, so only the
        // leading copy of the install key is lost. A whole chunk of another kind still
        // loads nothing.
        const bool known =
            chunk.kind == 'I' || chunk.kind == 'U' || chunk.kind == 'K' || chunk.kind == 'E';
        const bool damaged = damage != nullptr || !known;
        TChunk next;
        bool skipped = false;
        if (damaged && offset > chunkAt) {
            skipped = nextChunk(next) && next.kind == 'I';
        } else if (damaged && checkedForm && offset == chunkAt) {
            const size_t found = findNext();
            if (found < size) {
                offset = found;
                ++chunksRead;
                skipped = nextChunk(next) && next.kind == 'I';
            }
        }
        if (skipped) {
            TraceLog("prefs: %s: the leading install key chunk is damaged (%s); skipped, the "
                     "rest read",
                     mFileName.CStr(), why);
            mDamageRepaired = true;
            damage = nullptr;
            chunk = std::move(next);
        } else {
            TraceLog("prefs: %s: %s; nothing loaded", mFileName.CStr(), why);
            if (size > 0)
                mLosses.push_back({TString(), -1, TString()});
            return false;
        }
    }
    TString reading = Lowered(TextOf(chunk.payload.data(), chunk.payload.size()));
    if (adoptInstallKey)
        SetInstallKey(reading);
    size_t entry = 0;
    bool ended = false;
    bool markerWhole = false; // the end marker was read whole (its count is to be believed)
    // The next player's entry, as the file is written: players follow in order.
    auto nextEntry = [&](const char* why) {
        entry = entry + 1 > size_t(kMaxEntryIndex) ? size_t(kMaxEntryIndex) : entry + 1;
        TSection& section = mSections[reading];
        if (section.size() < entry + 1)
            section.resize(entry + 1);
        TraceLog("prefs: %s: a user chunk is damaged (%s) at byte %zu; the values after it are "
                 "taken as user %d's, the next one in the file's order",
                 mFileName.CStr(), why, chunkAt, int(entry) - 1);
        mDamageRepaired = true;
    };
    auto loseValue = [&](const TString& key) {
        TraceLog("prefs: %s: %s at byte %zu; lost the value \"%s\" of user %d", mFileName.CStr(),
                 damage ? damage : "damaged chunk", chunkAt,
                 key.Length() > 0 ? key.CStr() : "(unreadable)", int(entry) - 1);
        mLosses.push_back({reading, int(entry) - 1, key.Length() > 0 ? key : TString("?")});
        damage = nullptr;
    };
    while (nextChunk(chunk) || passOver(chunk)) {
        if (chunk.kind == 'X' && IsEndMarkerAt(data, size, chunkAt)) {
            damage = "end marker's tag damaged";
            break;
        }
        if (chunk.kind == 'X') {
            loseValue(RecoverKey(chunk.payload));
            continue;
        }
        if (chunk.kind == 'V') {
            nextEntry(damage);
            damage = nullptr;
            continue;
        }
        if (chunk.kind == 'L') {
            if (lostKind == 'U') {
                nextEntry("its length and bytes");
                continue;
            }
            if (lostKind == 'I' || lostKind == 'E') {
                damage = "damaged chunk";
                break;
            }
            loseValue(TString());
            continue;
        }
        if (chunk.kind == 'E' && checkedForm) {
            markerWhole = true;
            if (chunk.payload.size() < 4 || ReadLE32(chunk.payload.data()) != chunksRead - 1) {
                damage = "end marker does not match the chunks before it";
                break;
            }
            ended = true;
            if (offset < size)
                TraceLog("prefs: %s: %zu bytes after the end marker ignored", mFileName.CStr(),
                         size - offset);
            break;
        }
        if (chunk.kind == 'I') {
            reading = Lowered(TextOf(chunk.payload.data(), chunk.payload.size()));
            mSections[reading]; // a section without entries is kept too
            continue;
        }
        if (chunk.kind == 'U') {
            if (chunk.payload.size() < 2 || ReadLE16(chunk.payload.data()) > kMaxEntryIndex) {
                damage = "bad user chunk";
                break;
            }
            entry = ReadLE16(chunk.payload.data());
            TSection& section = mSections[reading];
            if (section.size() < entry + 1)
                section.resize(entry + 1);
            continue;
        }
        if (chunk.kind != 'K' && checkedForm && RecoverKey(chunk.payload).Length() > 0) {
            // A whole value whose tag alone is damaged.
            TraceLog("prefs: %s: a chunk's tag is damaged at byte %zu; read as the value it "
                     "holds",
                     mFileName.CStr(), chunkAt);
            mDamageRepaired = true;
            chunk.kind = 'K';
        }
        if (chunk.kind != 'K') {
            damage = "unknown chunk";
            break;
        }
        const std::vector<uint8_t>& p = chunk.payload;
        size_t keySize = p.size() >= 2 ? ReadLE16(p.data()) : 0;
        if (keySize == 0 || p.size() < keySize + 2) {
            damage = "key length beyond its chunk";
            break;
        }
        TSection& section = mSections[reading];
        if (section.size() < entry + 1)
            section.resize(entry + 1);
        TString key = TextOf(p.data() + 2, keySize - 1);
        section[entry][key] = TValue(p.begin() + long(2 + keySize), p.end());
    }
    if (damage == nullptr && checkedForm && !ended)
        damage = "file ends before its end marker";
    if (damage != nullptr && checkedForm && !markerWhole && IsEndMarkerAt(data, size, chunkAt)) {
        // Only the end marker is damaged (or cut short): every chunk before it was read.
        TraceLog("prefs: %s: the end marker is damaged (%s) at byte %zu; every chunk before it "
                 "was read",
                 mFileName.CStr(), damage, chunkAt);
        mDamageRepaired = true;
        damage = nullptr;
    }
    if (damage != nullptr) {
        TraceLog("prefs: %s: %s at byte %zu; keeping what was read before; lost every value "
                 "from user %d of \"%s\" on",
                 mFileName.CStr(), damage, chunkAt, int(entry) - 1, reading.CStr());
        mLosses.push_back({reading, int(entry) - 1, TString()});
    }
    return true;
}

bool TPrefs::ReadLegacyXml(const uint8_t* data, size_t size, bool adoptInstallKey)
{
    TXmlNode file;
    file.LoadString(reinterpret_cast<const char*>(data), size);
    TXmlNode& root = ContentOf(file);
    if (mEncryptionKey.Length() == 0) {
        ReadLegacyDocument(root, adoptInstallKey);
        return true;
    }
    TString text = DecipherLegacyText(root);
    if (text.Length() == 0)
        return false;
    TXmlNode document;
    document.LoadString(text.CStr());
    ReadLegacyDocument(ContentOf(document), adoptInstallKey);
    return true;
}

TXmlNode& TPrefs::ContentOf(TXmlNode& parsed)
{
    // The file is one unnamed element; depending on how it was read, its content is
    // either the parsed node's own children or those of an unnamed child.
    TXmlNode* unnamed = parsed.FindChild("");
    return unnamed != nullptr ? *unnamed : parsed;
}

TString TPrefs::DecipherLegacyText(const TXmlNode& root)
{
    const TXmlNode* sealed = root.FindChild("data1");
    const TXmlNode* checksum = root.FindChild("data2");
    if (sealed == nullptr || checksum == nullptr) {
        TraceLog("prefs: %s: older XML form without its data; nothing loaded", mFileName.CStr());
        return TString();
    }
    TString text = mCipher.DecryptString(sealed->GetAttribute("data").CStr());
    uint32_t expected = uint32_t(std::strtoll(checksum->GetAttribute("data").CStr(), nullptr, 10));
    if (text.Length() == 0 || LegacyChecksum(text) != expected) {
        TraceLog("prefs: %s: older XML form fails its checksum; nothing loaded", mFileName.CStr());
        return TString();
    }
    return text;
}

void TPrefs::ReadLegacyDocument(TXmlNode& document, bool adoptInstallKey)
{
    bool first = true;
    for (TXmlNode* install : ChildrenOf(document)) {
        if (install->GetName() != TString("install"))
            continue;
        TString installKey = Lowered(install->GetAttribute("hvinstallkey"));
        if (first && adoptInstallKey)
            mInstallKey = installKey;
        first = false;
        TSection& section = mSections[installKey];
        size_t index = 0;
        for (TXmlNode* entry : ChildrenOf(*install)) {
            if (section.size() < index + 1)
                section.resize(index + 1);
            for (const XmlAttribute& attribute : entry->GetAttributes()) {
                const char* text = attribute.value.CStr();
                section[index][attribute.name] = TValue(text, text + attribute.value.Length() + 1);
            }
            if (++index > size_t(kMaxEntryIndex))
                break;
        }
    }
    SetInstallKey(mInstallKey);
}

std::vector<TXmlNode*> TPrefs::ChildrenOf(TXmlNode& node)
{
    std::vector<TXmlNode*> children;
    TString name;
    TXmlNode* child = nullptr;
    node.ResetChildIterator();
    while (node.NextChild(name, child))
        children.push_back(child);
    return children;
}

// ---------------------------------------------------------------------------------------
// Saving

uint32_t TPrefs::ChunkChecksum(const uint8_t* data, size_t size)
{
    return Crc32(data, size);
}

void TPrefs::AppendChunk(std::vector<uint8_t>& out, const char* tag,
                         const std::vector<uint8_t>& payload, bool encipher)
{
    std::vector<uint8_t> plain = payload;
    AppendLE32(plain, Crc32(payload.data(), payload.size()));
    out.insert(out.end(), tag, tag + 4);
    if (!encipher) {
        AppendLE32(out, uint32_t(plain.size()) | kCheckedFlag);
        out.insert(out.end(), plain.begin(), plain.end());
        return;
    }
    size_t sealedSize = mCipher.Encrypt(plain.data(), plain.size(), nullptr, 0, false);
    AppendLE32(out, uint32_t(sealedSize) | kCheckedFlag);
    size_t at = out.size();
    out.resize(at + sealedSize);
    mCipher.Encrypt(plain.data(), plain.size(), out.data() + at, sealedSize, false);
}

std::vector<uint8_t> TPrefs::BuildFileImage()
{
    auto keyText = [](const TString& key) {
        const uint8_t* text = reinterpret_cast<const uint8_t*>(key.CStr());
        return std::vector<uint8_t>(text, text + key.Length() + 1);
    };
    std::vector<uint8_t> out;
    uint32_t chunks = 0;
    auto append = [&](const char* tag, const std::vector<uint8_t>& plain, bool encipher) {
        AppendChunk(out, tag, plain, encipher);
        ++chunks;
    };
    append("IKEY", keyText(mInstallKey), true);
    for (const auto& [installKey, section] : mSections) {
        append("IKEY", keyText(installKey), true);
        for (size_t i = 0; i < section.size(); ++i) {
            std::vector<uint8_t> index;
            AppendLE16(index, uint16_t(i));
            append("USER", index, false);
            for (const auto& [key, value] : section[i]) {
                std::vector<uint8_t> pair;
                AppendLE16(pair, uint16_t(key.Length() + 1));
                std::vector<uint8_t> name = keyText(key);
                pair.insert(pair.end(), name.begin(), name.end());
                pair.insert(pair.end(), value.begin(), value.end());
                append("KVPR", pair, true);
            }
        }
    }
    std::vector<uint8_t> count;
    AppendLE32(count, chunks);
    AppendChunk(out, "ENDS", count, false);
    return out;
}

bool TPrefs::Save()
{
    if (!mSaveEnabled)
        return true;
    std::vector<uint8_t> image = BuildFileImage();
    const std::string location = FileLocation();
    if (location.empty()) {
        TraceLog("prefs: %s: no folder to save into", mFileName.CStr());
        return false;
    }
    TPathMap::Get().CreateFoldersFor(location.c_str());
    if (!KeepFoundFile(location))
        return false;
    std::string error;
    if (!TSafeFile::Replace(location, image.data(), image.size(), &error)) {
        TraceLog("prefs: %s: not saved: %s", mFileName.CStr(), error.c_str());
        return false;
    }
    return true;
}

bool TPrefs::KeepFoundFile(const std::string& location)
{
    TFileSystem& files = TFileSystem::Get();
    std::string error;
    if (mUnreadablePending) {
        if (!files.Exists(location)) {
            // Gone since (moved away by someone else): nothing of it is replaced.
            mUnreadablePending = false;
            return true;
        }
        if (mKeptName.empty() || files.Exists(mKeptName))
            mKeptName = FreeKeptName(location, kUnreadableSuffix);
        if (!TSafeFile::MoveAside(location, mKeptName, &error)) {
            TraceLog("ERROR: prefs: %s: not saved: the file that cannot be read could not be "
                     "set aside: %s",
                     mFileName.CStr(), error.c_str());
            return false;
        }
        TraceLog("prefs: %s: the file that cannot be read is set aside as %s", mFileName.CStr(),
                 mKeptName.c_str());
        mUnreadablePending = false;
        return true;
    }
    if (mDamagedOriginal.empty())
        return true;
    if (mKeptName.empty() || files.Exists(mKeptName))
        mKeptName = FreeKeptName(location, kDamagedSuffix);
    if (!TSafeFile::Replace(mKeptName, mDamagedOriginal.data(), mDamagedOriginal.size(), &error)) {
        TraceLog("prefs: %s: not saved: the damaged file could not be kept: %s", mFileName.CStr(),
                 error.c_str());
        return false;
    }
    TraceLog("prefs: %s: the damaged file is kept as %s", mFileName.CStr(), mKeptName.c_str());
    mDamagedOriginal.clear();
    mDamagedOriginal.shrink_to_fit();
    return true;
}
