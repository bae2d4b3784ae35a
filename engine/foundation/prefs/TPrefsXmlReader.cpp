/*
 * Reads the older XML form of the player file into sections under one work account. The outer text
 * is parsed first. When an encryption key is set, the base64 in "data1" is deciphered, checked
 * against the number in "data2" and parsed again. Then every "install" element becomes a section,
 * indexed by its lowered "hvinstallkey", whose child elements are entries and whose attributes are
 * values. Every refusal returns the work spent, and the outcome tells a stop apart from any other
 * refusal.
 */
#include "engine/foundation/prefs/TPrefsXmlReader.h"

#include "engine/foundation/core/Base64.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/xml/TGetCharString.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "engine/foundation/xml/TZxml.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

// The same block size as TPrefsFormat::kCipherBlock.
constexpr size_t kCipherBlock = 8;

// Takes its argument by value, so the caller's text is left as it was.
TString Lowered(TString text)
{
    text.MakeLower();
    return text;
}

} // namespace

TPrefsXmlReader::TPrefsXmlReader(EncryptionWrapper& cipher, const TString& encryptionKey,
                                 const TString& fileName)
    : mCipher(cipher), mEncryptionKey(encryptionKey), mFileName(fileName)
{
}

TPrefsXmlReader::TResult TPrefsXmlReader::Read(const uint8_t* data, size_t size,
                                               TPrefsSections& sections)
{
    // The size limit is checked before any work is charged, so such a file costs nothing.
    if (size > kMaxFileSize) {
        TraceLog("prefs: %s: the older XML form, %zu bytes, larger than such a file ever was "
                 "(%zu); not read",
                 mFileName.CStr(), size, kMaxFileSize);
        return TResult();
    }
    // The limit is set by the outer file's size and covers every later step, including the
    // deciphered text's parse.
    TWorkAccount account(size, TPrefsFormat::kReadWork);
    TXmlNode file;
    if (!ParseText(reinterpret_cast<const char*>(data), size, file, account))
        return Refused(account, size);
    // From here on, document points either into file or into inner, so both must outlive its use.
    TXmlNode* document = &ContentOf(file);
    TXmlNode inner;
    // Without a key the outer document is taken as the plain content.
    if (mEncryptionKey.Length() > 0) {
        const TString text = DecipherText(*document, account);
        if (text.Length() == 0 || !ParseText(text.CStr(), size_t(text.Length()), inner, account))
            return Refused(account, size);
        document = &ContentOf(inner);
    }
    TResult result;
    if (!StoreDocument(*document, sections, account, result))
        return Refused(account, size);
    result.outcome = TOutcome::kRead;
    result.work = account.Spent();
    return result;
}

// Each byte is sign-extended and shifted into lane i % 4 before being xored in. For example, "ab"
// gives 0x61 ^ (0x62 << 8) = 0x6261. Sign-extended high bits past 32 are lost in the shift.
uint32_t TPrefsXmlReader::Checksum(const TString& text)
{
    uint32_t sum = 0;
    const char* bytes = text.CStr();
    for (int i = 0; i < text.Length(); ++i)
        sum ^= uint32_t(int32_t(int8_t(bytes[i]))) << ((i % 4) * 8);
    return sum;
}

bool TPrefsXmlReader::ParseText(const char* bytes, size_t size, TXmlNode& document,
                                TWorkAccount& account)
{
    TGetCharString source(bytes, size);
    document.Parse(source, account);
    // Success is judged only by the account: a parse that ran out of work or met a stop closes it.
    return !account.IsClosed();
}

TString TPrefsXmlReader::DecipherText(const TXmlNode& root, TWorkAccount& account)
{
    const TXmlNode* sealed = root.FindChild("data1");
    const TXmlNode* checksum = root.FindChild("data2");
    if (sealed == nullptr || checksum == nullptr) {
        TraceLog("prefs: %s: older XML form without its data; nothing loaded", mFileName.CStr());
        return TString();
    }
    // Each character of base64 is decoded once, each block deciphered once and each byte
    // of the text checksummed once.
    const TString base64 = sealed->GetAttribute("data");
    const size_t length = size_t(base64.Length());
    // The decoded size is rounded up to whole 8-byte blocks: 13 decoded bytes become 2 blocks, 16
    // deciphered bytes.
    const size_t blocks = (Base64DecodedSize(length) + kCipherBlock - 1) / kCipherBlock;
    const size_t deciphered = blocks * kCipherBlock;
    // Charges each base64 character once, plus each deciphered byte twice: once to decipher and
    // once for the checksum.
    if (!account.Charge(length + 2 * deciphered))
        return TString();
    // The extra zero byte ensures that the text built below ends at or before the buffer's end.
    std::vector<char> plain(deciphered + 1, 0);
    mCipher.Decrypt(base64.CStr(), length, plain.data(), deciphered, true);
    const TString text(plain.data()); // up to its first NUL
    // A missing or non-numeric attribute parses as 0. The 64-bit value is cut to 32 bits to match
    // Checksum.
    const auto expected =
        uint32_t(std::strtoll(checksum->GetAttribute("data").CStr(), nullptr, 10));
    // An empty text is refused even if its checksum would match.
    if (text.Length() == 0 || Checksum(text) != expected) {
        TraceLog("prefs: %s: older XML form fails its checksum; nothing loaded", mFileName.CStr());
        return TString();
    }
    if (TZxml::IsPacked(text.CStr(), size_t(text.Length()))) {
        TraceLog("prefs: %s: the older XML form holds a packed text, which that form never "
                 "held; not read",
                 mFileName.CStr());
        return TString();
    }
    return text;
}

bool TPrefsXmlReader::StoreDocument(TXmlNode& document, TPrefsSections& sections,
                                    TWorkAccount& account, TResult& result)
{
    // The values are counted first so the whole store can be paid for before anything is written
    // into sections.
    const std::vector<TXmlNode*> installs = Installs(document);
    size_t values = 0;
    for (TXmlNode* install : installs) {
        for (TXmlNode* entry : Entries(*install))
            values += entry->GetAttributes().size();
    }
    // Paid for whole before any is stored, so a refusal leaves the sections as they were.
    if (!account.Charge(values * kValueWork))
        return false;
    std::set<TString> keys;
    for (TXmlNode* install : installs) {
        // Keys are compared and stored in lower case, so installs that differ only in case count
        // as the same one.
        const TString key = Lowered(install->GetAttribute("hvinstallkey"));
        // The leading key is the first install's, which can never be a duplicate.
        if (!result.hasLeadingKey) {
            result.hasLeadingKey = true;
            result.leadingKey = key;
        }
        // An install key seen again is never merged. Its values go to a kLeftOut loss, and no loss
        // is listed when it held none.
        if (!keys.insert(key).second) {
            TPrefsLoss loss;
            if (LeaveOut(*install, key, loss))
                result.losses.push_back(std::move(loss));
            continue;
        }
        // If the caller's sections already hold this key, the entries are added into that section
        // and values under the same keys are overwritten.
        TPrefsSection& section = sections[key];
        size_t index = 0;
        for (TXmlNode* entry : Entries(*install)) {
            // The section only grows: entry index n needs at least n + 1 entries.
            if (section.size() < index + 1)
                section.resize(index + 1);
            for (const XmlAttribute& attribute : entry->GetAttributes()) {
                const char* text = attribute.value.CStr();
                // Each value keeps its terminating NUL: "abc" is stored as 4 bytes.
                section[index][attribute.name] =
                    TPrefsValue(text, text + attribute.value.Length() + 1);
            }
            ++index;
        }
    }
    return true;
}

bool TPrefsXmlReader::LeaveOut(TXmlNode& install, const TString& key, TPrefsLoss& loss) const
{
    loss.kind = TPrefsLoss::TKind::kLeftOut;
    loss.section = key;
    for (TXmlNode* entry : Entries(install)) {
        for (const XmlAttribute& attribute : entry->GetAttributes()) {
            const char* text = attribute.value.CStr();
            loss.shown.emplace_back(attribute.name,
                                    TPrefsValue(text, text + attribute.value.Length() + 1));
        }
    }
    TraceLog("prefs: %s: the older XML form holds the installation \"%s\" again; its %zu "
             "values are left out, never mixed with the players of the first one",
             mFileName.CStr(), key.CStr(), loss.shown.size());
    // True only when the repeated install held at least one value.
    return !loss.shown.empty();
}

std::vector<TXmlNode*> TPrefsXmlReader::Installs(TXmlNode& document)
{
    // No cap on installs: the up-front charge of their values bounds the work.
    return ChildrenOf(document, "install", SIZE_MAX);
}

std::vector<TXmlNode*> TPrefsXmlReader::Entries(TXmlNode& install)
{
    // At most 1025 entries: entry 0 for shared values, then one per user up to kMaxEntryIndex.
    return ChildrenOf(install, TString(), size_t(TPrefsFormat::kMaxEntryIndex) + 1);
}

std::vector<TXmlNode*> TPrefsXmlReader::ChildrenOf(TXmlNode& node, const TString& name, size_t most)
{
    std::vector<TXmlNode*> children;
    TString childName;
    TXmlNode* child = nullptr;
    node.ResetChildIterator();
    while (children.size() < most && node.NextChild(childName, child)) {
        // An empty name matches every child, whatever its name.
        if (name.Length() == 0 || childName == name)
            children.push_back(child);
    }
    return children;
}

TXmlNode& TPrefsXmlReader::ContentOf(TXmlNode& parsed)
{
    // The file is one unnamed element; depending on how it was read, its content is
    // either the parsed node's own children or those of an unnamed child.
    TXmlNode* unnamed = parsed.FindChild("");
    return unnamed != nullptr ? *unnamed : parsed;
}

TPrefsXmlReader::TResult TPrefsXmlReader::Refused(const TWorkAccount& account, size_t size)
{
    TResult result;
    result.work = account.Spent();
    // A stop is checked first, since it also closes the account. Any other refusal that reaches
    // this point was either a closed account or already logged where it happened, so nothing more
    // is logged.
    if (account.IsStopped()) {
        result.outcome = TOutcome::kStopped;
    } else if (account.IsClosed()) {
        TraceLog("prefs: %s: the older XML form needs more work than its %zu bytes allow "
                 "(%zu units); not read",
                 mFileName.CStr(), size, account.Limit());
    }
    return result;
}
