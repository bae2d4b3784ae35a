// Writes the seed corpus of the preferences reader's fuzz target: chunk files (with
// checksums, built through TPrefs itself, and one of the form before them), the older
// XML form, and files made to cost the reader much (CraftedPrefsFile.h). A played day's
// file is copied in by tools/make-fuzz-seeds.
// usage: prefs-seeds FOLDER   (the corpus lives in fuzz/corpus/prefs/)
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "tools/prefs-seeds/CraftedPrefsFile.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const TToolHelp kHelp{
    "prefs-seeds", "FOLDER",
    "Writes the seed files of the preferences fuzz target: chunk files (with checksums, "
    "and one of the form before them) and the older XML form, made by the engine's own "
    "preferences.",
    "  FOLDER              where the seeds go (fuzz/corpus/prefs); made when missing\n"};

// The crafted seeds' size: in the fuzz target's reach (its inputs go up to 4 MiB), and
// once 98 s to read.
constexpr size_t kCraftedSize = 256 << 10;

// The key the fuzz target reads with: the game's own.
const char* const kKey = "tqzrwvxkMJHP";

bool WriteSeed(const std::string& folder, const char* name, const void* data, size_t size)
{
    return WriteOutputFile("prefs-seeds", folder + "/" + name,
                           std::string(static_cast<const char*>(data), size));
}

bool WriteImage(const std::string& folder, const char* name, TPrefs& prefs)
{
    std::vector<uint8_t> image = prefs.BuildFileImage();
    return WriteSeed(folder, name, image.data(), image.size());
}

TString LegacyInner()
{
    TXmlNode root;
    TXmlNode* install = root.AddChild("install");
    install->SetAttribute("hvinstallkey", "velmora");
    install->AddChild("user")->SetAttribute("currentuser", "Mira");
    install->AddChild("user")->SetAttribute("name", "Mira");
    return root.ToString();
}

TString LegacySealed()
{
    TString inner = LegacyInner();
    EncryptionWrapper cipher;
    cipher.Init(kKey);
    std::vector<char> sealed(
        cipher.Encrypt(inner.CStr(), size_t(inner.Length()), nullptr, 0, true));
    cipher.Encrypt(inner.CStr(), size_t(inner.Length()), sealed.data(), sealed.size(), true);
    TXmlNode root;
    root.AddChild("data1")->SetAttribute("data", sealed.data());
    root.AddChild("data2")->SetAttribute(
        "data", TString::Printf("%d", int32_t(TPrefs::LegacyChecksum(inner))));
    return root.ToString();
}

// A chunk file as written before chunks carried checksums and the end marker: no flag in
// the lengths, no CRC in the plain texts.
std::string ChunksBeforeChecksums()
{
    EncryptionWrapper cipher;
    cipher.Init(kKey);
    std::string out;
    auto chunk = [&](const char* tag, const std::string& plain, bool sealed) {
        std::string payload = plain;
        if (sealed) {
            payload.resize(cipher.Encrypt(plain.data(), plain.size(), nullptr, 0, false));
            cipher.Encrypt(plain.data(), plain.size(), payload.data(), payload.size(), false);
        }
        out.append(tag, 4);
        for (int i = 0; i < 4; ++i)
            out.push_back(char(payload.size() >> (8 * i)));
        out += payload;
    };
    auto pair = [&](const std::string& key, const std::string& value) {
        std::string plain;
        plain.push_back(char(key.size() + 1));
        plain.push_back(0);
        plain += key;
        plain.push_back(0);
        plain += value;
        chunk("KVPR", plain, true);
    };
    chunk("IKEY", std::string("velmora", 8), true);
    chunk("IKEY", std::string("velmora", 8), true);
    chunk("USER", std::string("\0\0", 2), false);
    pair("currentuser", std::string("Mira", 5));
    chunk("USER", std::string("\1\0", 2), false);
    pair("name", std::string("Mira", 5));
    pair("userdata", std::string(64, '\3'));
    return out;
}

int WriteSeeds(int argc, char** argv)
{
    if (argc != 2)
        return UsageError(kHelp);
    std::string folder = argv[1];
    if (!MakeOutputFolder("prefs-seeds", folder))
        return 1;
    bool ok = true;

    TPrefs small(false, kKey, "velmora");
    small.SetString("currentuser", "Mira");
    small.SetInt("level", 3, 0);
    ok &= WriteImage(folder, "chunks-small", small);
    // The same with a byte of the leading install key damaged: the rest is read.
    std::vector<uint8_t> damaged = small.BuildFileImage();
    damaged[12] ^= 0x01;
    ok &= WriteSeed(folder, "chunks-damaged-lead", damaged.data(), damaged.size());

    TPrefs several(false, kKey, "velmora");
    const char record[] = {1, 0, 2, 0, 3, 0, 0, 0};
    several.SetBinary("userdata", record, int(sizeof(record)), 1);
    several.SetString("hs0", "Mira|1200", 2);
    TPrefs other(false, kKey, "other");
    other.SetString("x", "1");
    std::vector<uint8_t> first = several.BuildFileImage();
    std::vector<uint8_t> second = other.BuildFileImage();
    first.insert(first.end(), second.begin(), second.end());
    ok &= WriteSeed(folder, "chunks-sections", first.data(), first.size());

    std::string before = ChunksBeforeChecksums();
    ok &= WriteSeed(folder, "chunks-before-checksums", before.data(), before.size());

    TString sealed = LegacySealed();
    ok &= WriteSeed(folder, "legacy-sealed.xml", sealed.CStr(), size_t(sealed.Length()));
    TString plain = LegacyInner();
    ok &= WriteSeed(folder, "legacy-plain.xml", plain.CStr(), size_t(plain.Length()));
    // Files made to cost the reader much (once minutes each).
    const std::string toTheEnd = CraftedPrefsFile(kCraftedSize, TCraftedPrefs::kToTheEnd);
    ok &= WriteSeed(folder, "crafted-to-the-end", toTheEnd.data(), toTheEnd.size());
    const std::string chained = CraftedPrefsFile(kCraftedSize, TCraftedPrefs::kChained, 64 << 10);
    ok &= WriteSeed(folder, "crafted-chained", chained.data(), chained.size());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &WriteSeeds);
}
