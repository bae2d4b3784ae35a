#pragma once

// Reads the older XML form of the preferences file, which the store still reads and
// rewrites in the chunk form (TPrefs.h): the text that writing an unnamed root element
// gives, so the file begins with "<>". Without an encryption key the root holds the
// data directly; with one it holds "data1", whose attribute "data" is the enciphered,
// base64 text of the inner document, and "data2", whose attribute "data" is the decimal
// checksum of that text (Checksum). The document holds one "install" element per
// installation (its attribute "hvinstallkey" names the section); its child elements are
// the entries in order, entry 0 first, and every attribute of a child is one of that
// entry's values, stored as its text and a NUL.
//
// The work is bounded by construction, as the chunk form's is: one account, with the same
// bound (TWorkAccount at TPrefsFormat::kReadWork, from the file's size), pays for every
// step before it is done: each byte the XML reader reads and each element and attribute
// it makes (TXmlNode), each character of base64 decoded and byte deciphered, each byte of
// the checksum and each value stored (kValueWork). The memory follows: the file, the
// deciphered text (smaller than the file) and what the account paid for. What the
// account refuses is not done, and the file loads nothing; it hears the stop request
// (TStopRequest), and a stop ends the read at once.
//
// The inner text is parsed as text and never unpacked: a packed ("ZXML") one is refused,
// as the older form never held one. Its writer never packed, and the text ends at its
// first NUL byte, so a packed block, whose sizes hold NUL bytes below 16 MiB, never came
// through whole: only a block made to unpack far beyond its file's size does. A file
// larger than kMaxFileSize is not read either: that form held a few players in a few
// KiB, and a unit of XML parsing takes far more time than one of deciphering, so the
// bound of a larger file would be seconds of work.
//
// All or nothing: a file without its data, failing its checksum or refused loads nothing.
// One thing only is read in part: an "install" element whose key (lower case) an earlier
// one has. Its entries prove no player of the earlier one's (its entry n is another
// player than that one's entry n), so they are never merged into them: its values are
// left out and listed (a loss of kind kLeftOut, all in its shown values, so a caller can
// name whose they were), and the first element of the key is read.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/TPrefsFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class EncryptionWrapper;
class TWorkAccount;
class TXmlNode;

class TPrefsXmlReader
{
public:
    static constexpr size_t kMaxFileSize = size_t(256) << 10;
    // Storing a value: its entry's map node and the value's copy, beyond its bytes.
    static constexpr size_t kValueWork = 128;

    enum class TOutcome
    {
        kRead,    // the whole file was read into the sections
        kRefused, // nothing loaded (said in the log)
        kStopped, // a stop was asked for: nothing loaded
    };
    struct TResult
    {
        TOutcome outcome = TOutcome::kRefused;
        // The first "install" element's key, lower case (hasLeadingKey: there is one).
        bool hasLeadingKey = false;
        TString leadingKey;
        // The work the read took, in the account's units.
        size_t work = 0;
        // kRead: what was left out (empty when the file was read whole).
        std::vector<TPrefsLoss> losses;
    };

    // An empty encryptionKey reads the file as the document itself. fileName names the
    // file in log lines.
    TPrefsXmlReader(EncryptionWrapper& cipher, const TString& encryptionKey,
                    const TString& fileName);

    // Reads data into sections, adding to what they hold; with any outcome but kRead they
    // are left as they were.
    TResult Read(const uint8_t* data, size_t size, TPrefsSections& sections);

    // The checksum in "data2": each byte of the text, taken as a signed 8-bit value,
    // shifted left by (position mod 4) * 8 bits, all XORed together.
    static uint32_t Checksum(const TString& text);

private:
    // The inner document's text from the file's root, or "" (said) when it has none,
    // fails its checksum, is packed or was refused by account.
    TString DecipherText(const TXmlNode& root, TWorkAccount& account);
    // Parses bytes as text into document; false when account refused.
    static bool ParseText(const char* bytes, size_t size, TXmlNode& document,
                          TWorkAccount& account);
    // Stores the document's values in sections once account paid for them; false when it
    // refused.
    bool StoreDocument(TXmlNode& document, TPrefsSections& sections, TWorkAccount& account,
                       TResult& result);
    // The "install" elements of document, and the entries of one (the most a section holds).
    static std::vector<TXmlNode*> Installs(TXmlNode& document);
    static std::vector<TXmlNode*> Entries(TXmlNode& install);
    // The loss of the values of an "install" element whose key an earlier one has, logged;
    // false when it held none.
    bool LeaveOut(TXmlNode& install, const TString& key, TPrefsLoss& loss) const;
    // The first children of node named name ("": any), at most most of them.
    static std::vector<TXmlNode*> ChildrenOf(TXmlNode& node, const TString& name, size_t most);
    static TXmlNode& ContentOf(TXmlNode& parsed);
    TResult Refused(const TWorkAccount& account, size_t size);

    EncryptionWrapper& mCipher;
    TString mEncryptionKey;
    TString mFileName;
};
