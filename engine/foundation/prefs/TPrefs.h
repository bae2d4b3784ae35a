#pragma once

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefsFormat.h"
#include "engine/foundation/prefs/TPrefsXmlReader.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The game's persistent per-user key/value store: player profiles, options, progress and
// high scores. Values are byte strings under text keys, kept per installation (install
// key, lower case) and per user slot: user -1 is the shared slot, users 0, 1, ... the
// players. Strings are stored with their NUL, integers as "%d" text.
//
// The store lives in "user:prefs.dat", a run of chunks (4-byte tag, u32 little-endian
// length of 1 to 0x400000, payload): "IKEY" (install key and NUL), "USER" (u16 entry
// index, plain) and "KVPR" (u16 key length + 1, key, NUL, value). Every payload except
// "USER" and "ENDS" is enciphered (EncryptionWrapper, key = the setting "encryptionkey").
// The file is written with checksums: bit 31 of every length is set and each plain text
// ends with the CRC-32 (ChunkChecksum, u32 little-endian) of what precedes it, before
// enciphering; the last chunk is "ENDS" (plain: u32 count of the chunks before it, and its
// checksum), and bytes after it are ignored. A file whose first length lacks bit 31 was
// written before checksums and is read without them (and without the end marker); it
// gains them at the next save. The older XML form of the file is still read
// (TPrefsXmlReader, within the same bound of work) and rewritten in chunk form; one it
// reads in part (its losses listed) is damaged, and kept as a damaged file is.
//
// "install.txt", when it exists, decides the install key: its whole text when not empty;
// when empty, the key found first in the file is adopted.
//
// A damaged file is read by TPrefsChunkReader: with checksums, a chunk whose own bytes are
// damaged loses only what it held and reading goes on; a chunk whose length field is
// damaged is passed over to the next whole chunk found after it, and read with the length
// that gives when its bytes then check out (nothing lost). A damaged leading "IKEY" is
// passed over the same way: the next chunk repeats the install key. Damage confined to
// the end marker, with every chunk before it read, loses nothing; a tag damaged alone is
// read by what the chunk holds, and counts as damage. Values whose user cannot be told
// are left out, never placed under another user; a repeated part of the file is read
// on only when the end marker proves nothing is missing. The work (at most 8 times the
// file's size and 64 KiB, whatever its bytes) and the memory are bounded by a small
// multiple of the file's size, and a stop asked for (SIGTERM) ends the reading at once:
// nothing is saved after it, so the file stays as it is. Each loss is logged and listed
// (GetLosses), and the damaged file itself is kept by the first save after it was read,
// under the first free name of "prefs.dat.damaged", "prefs.dat.damaged.2",
// "prefs.dat.damaged.3", ... (a name is free when nothing at all stands there, so no
// earlier copy is ever replaced); GetKeptName gives it as soon as the file was read, and
// the log names it. A pipe, a device, a folder or a link that leads nowhere is not read
// (logged); at most 64 MiB of a file are read.
// A file that exists but cannot be opened (no permission, say) is never replaced: it is
// left as it is, and the first save renames it to the first free name of
// "prefs.dat.unreadable", ... before it writes the new file (a save that cannot rename
// it writes nothing and fails). A folder that cannot be opened is never taken for one
// without the file: nothing is read, saves there fail, and a file found there once it
// opens is set aside the same way. A damaged file larger than what is read is kept by
// renaming it whole.
// "prefs.dat" as a symbolic link is read through and written through to the file it
// leads to: the temporary file goes beside that file and is renamed there, so the link
// stays; kept copies go beside that file too.
// Saving never destroys the previous file: a temporary file beside it is written,
// synced and renamed over it. Sections of other install keys are kept and written back
// unchanged.
// Main thread only.
class TPrefs
{
public:
    static constexpr uint32_t kMaxChunkLength = TPrefsFormat::kMaxChunkLength;
    static constexpr int kMaxEntryIndex = TPrefsFormat::kMaxEntryIndex;
    static constexpr int kMaxUser = kMaxEntryIndex - 1;
    static constexpr const char* kDamagedSuffix = ".damaged";

    // A chunk's header: tag and length.
    static constexpr size_t kChunkHeaderSize = TPrefsFormat::kHeaderSize;
    // Set in a chunk's length field: its plain text ends with the CRC-32 of what precedes it.
    static constexpr uint32_t kCheckedFlag = TPrefsFormat::kCheckedFlag;

    // What a damaged file lost (TPrefsFormat.h).
    using TLoss = TPrefsLoss;

    // Keys the cipher with the setting "encryptionkey" (logging when it is empty), takes
    // the setting "installkey" (else "unknown") and loads the file. Saving happens only
    // when saveEnabled is set.
    explicit TPrefs(bool saveEnabled);
    // The same with the key texts given (tools, tests).
    TPrefs(bool saveEnabled, const TString& encryptionKey, const TString& installKey);
    ~TPrefs();
    TPrefs(const TPrefs&) = delete;
    TPrefs& operator=(const TPrefs&) = delete;

    // The value as text (up to its first NUL), or defaultValue when the user's entry or
    // the key does not exist.
    TString GetString(const TString& key, const TString& defaultValue, int user = -1) const;
    // atoi of GetString, with the default given as its "%d" text.
    int GetInt(const TString& key, int defaultValue, int user = -1) const;
    // -1 when the user's entry or the key does not exist; the value's size, copying
    // nothing, when buffer is null or smaller than the value; otherwise 0 after copying.
    int GetBinary(const TString& key, void* buffer, int bufferSize, int user = -1) const;

    // Store a value for user (-1 shared, 0..kMaxUser players); the current section grows
    // to user + 2 entries. With saveNow, Save follows. False, with a log line, for a user
    // out of range, a key or value too large for the file, or a store that holds the most
    // a file may (TPrefsFormat::kMostItems); nothing is changed then.
    bool SetString(const TString& key, const TString& value, int user = -1, bool saveNow = false);
    bool SetInt(const TString& key, int value, int user = -1, bool saveNow = false);
    bool SetBinary(const TString& key, const void* bytes, int count, int user = -1,
                   bool saveNow = false);

    // Player entries of the current section.
    int GetUserCount() const;
    // Removes player n (0 <= n < GetUserCount()); later players move down one. False for
    // anything else: the shared entry (-1) is never deleted.
    bool DeleteUser(int n);

    // Writes the file (when saving is enabled). False, with a log line, when the file
    // could not be written, or when its last reading was stopped (kStopped); the previous
    // file is then intact.
    bool Save();
    // Reads the file, replacing nothing already in memory that the file lacks.
    void Load();

    // Reads an image of the file (either form) as Load does, without "install.txt" and
    // without saving. False when nothing could be read. For the fuzz target and tools.
    bool LoadFromBytes(const uint8_t* data, size_t size);

    // The file image Save writes.
    std::vector<uint8_t> BuildFileImage();

    // What the last Load found at the file.
    enum class TFileState
    {
        kMissing,          // no file (or one that is no file: a pipe, a folder, ...)
        kWhole,            // read whole
        kDamaged,          // read with damage: GetLosses lists what it cost (maybe nothing)
        kUnreadable,       // there, but it could not be opened: nothing read
        kFolderUnreadable, // its folder cannot be opened: nothing read, nothing replaced
        kStopped,          // its reading was stopped (the program is asked to end): part
                           // of it at most was read, and nothing is saved over it
    };

    const TString& GetInstallKey() const { return mInstallKey; }
    // What the last Load or LoadFromBytes found lost; empty for a whole file.
    const std::vector<TLoss>& GetLosses() const { return mLosses; }
    // The work the last read took, of either form (TPrefsChunkReader::Work,
    // TPrefsXmlReader), and the bytes this store's cipher has deciphered in all: for the
    // fuzz target, which holds them to the readers' bound (TPrefsChunkReader::WorkLimit).
    size_t GetReadWork() const { return mReadWork; }
    size_t GetDecipheredBytes() const { return mCipher.GetDecipheredBytes(); }
    TFileState GetFileState() const { return mFileState; }
    // Why the file (or its folder) could not be opened (the system's words), for
    // kUnreadable and kFolderUnreadable.
    const TString& GetUnreadableReason() const { return mUnreadableReason; }
    // Where the file as it was found is kept (kDamaged: a copy; kUnreadable: the file
    // itself, renamed), a full path; "" otherwise. Named when the file was read; the
    // first save makes it (and names it again, should that name have been taken since).
    const std::string& GetKeptName() const { return mKeptName; }
    // The file a linked "prefs.dat" leads to, "" when it is no link.
    const std::string& GetLinkTarget() const { return mLinkTarget; }

    // CRC-32 (the polynomial of zip and PNG) of a chunk's plain text.
    static uint32_t ChunkChecksum(const uint8_t* data, size_t size);

private:
    using TValue = TPrefsValue;
    using TEntry = TPrefsEntry;
    using TSection = TPrefsSection;

    struct TInstallText
    {
        bool exists = false;
        TString text;
    };

    static TInstallText ReadInstallText();
    void SetInstallKey(const TString& key);
    TSection& CurrentSection();
    const TValue* FindValue(const TString& key, int user) const;
    bool SetValue(const TString& key, TValue value, int user, bool saveNow);
    // Sections, entries and values held (TPrefsFormat::kMostItems at most), counted after
    // a read; mItems keeps the count as values are set and users deleted, so that setting
    // a value never walks the whole store.
    size_t CountItems() const;

    // What reading the chunk form came to.
    enum class TChunksRead
    {
        kNothing, // not even the first chunk: nothing loaded
        kWhole,   // no damage at all
        kDamaged, // damage met (the losses are in mLosses, maybe none)
        kStopped, // a stop was asked for
    };
    // The chunk form (TPrefsChunkReader), its losses into mLosses.
    TChunksRead ReadChunks(const uint8_t* data, size_t size, bool adoptInstallKey);
    // Load's ends: the file could not be opened, its reading was stopped, or its bytes
    // (cut: the file is larger) are read.
    void NoteUnopened();
    void NoteStopped();
    void ReadImage(std::vector<uint8_t> bytes, bool cut, bool adopt);
    // LoadFromBytes's reading.
    bool ReadBytes(const uint8_t* data, size_t size);
    // The location the file is read from and written to: the file a link leads to.
    std::string FileLocation() const;
    // Makes room for the new file: the damaged copy or the unreadable file set aside.
    bool KeepFoundFile(const std::string& location);
    // The file begins with "<>": the older XML form.
    static bool IsOlderForm(const uint8_t* data, size_t size);
    // The older XML form (TPrefsXmlReader), adopting its first install key when asked.
    TPrefsXmlReader::TOutcome ReadOlderForm(const uint8_t* data, size_t size, bool adoptInstallKey);

    // A chunk with its checksum, and with owner (when given) before it.
    void AppendChunk(std::vector<uint8_t>& out, const char* tag, std::vector<uint8_t> plain,
                     bool encipher, const TPrefsFormat::TOwner* owner);

    EncryptionWrapper mCipher;
    TPrefsSections mSections;
    size_t mItems = 0;
    TString mEncryptionKey;
    TString mFileName = "user:prefs.dat";
    TString mInstallKey;
    bool mSaveEnabled = false;
    std::vector<TLoss> mLosses;
    size_t mReadWork = 0;
    // The damaged file as read, kept beside the new one by the next save.
    std::vector<uint8_t> mDamagedOriginal;
    TFileState mFileState = TFileState::kMissing;
    TString mUnreadableReason;
    std::string mKeptName;
    std::string mLinkTarget;
    // The damaged file is larger than what was read: the next save moves it aside whole.
    bool mMoveDamagedAside = false;
    // The unreadable file is still to be set aside by the next save.
    bool mUnreadablePending = false;
};
