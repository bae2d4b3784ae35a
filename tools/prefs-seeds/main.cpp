// Writes the seed corpus of the preferences reader's fuzz target: chunk files (with
// checksums, built through TPrefs itself, and one of the form before them), the older
// XML form, and files made to cost the readers much (CraftedPrefsFile.h and
// CraftedOlderFile.h, every kind, as crafted-<kind>; these are made again by `make fuzz`,
// never committed). A played day's file is copied in by tools/make-fuzz-seeds. With
// --crafted it writes one crafted file of any size instead (for measuring the reader, or
// the game with such a player file).
// usage: prefs-seeds FOLDER | --crafted KIND MIB FILE   (the corpus: fuzz/corpus/prefs/)
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "tools/prefs-seeds/CraftedOlderFile.h"
#include "tools/prefs-seeds/CraftedPrefsFile.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

const TToolHelp kHelp{
    "prefs-seeds", "FOLDER | --crafted KIND MIB FILE",
    "Writes the seed files of the preferences fuzz target: chunk files (with checksums, "
    "and one of the form before them), the older XML form and files made to cost the "
    "reader much, made by the engine's own preferences.",
    "  FOLDER              where the seeds go (fuzz/corpus/prefs); made when missing\n"
    "  --crafted KIND      writes one file made to cost the reader much instead, MIB MiB\n"
    "                      (1 to 64) as FILE; KIND: to-the-end, chained, user-units,\n"
    "                      claims-over, damaged-units, whole-users, whole-pairs,\n"
    "                      whole-sections, sections-of-users; or of the older XML form:\n"
    "                      older-packed (MIB unpacked, 64 the most its header claims: a\n"
    "                      file of 87 KB)\n"};

// The crafted seeds' size: in the fuzz target's reach (its inputs go up to 4 MiB); the
// first two kinds once took 98 s to read at this size, "USER" units 18 s.
constexpr size_t kCraftedSize = 256 << 10;

// The crafted kinds by name, in TCraftedPrefs order.
const char* const kCraftedKinds[] = {"to-the-end",  "chained",        "user-units",
                                     "claims-over", "damaged-units",  "whole-users",
                                     "whole-pairs", "whole-sections", "sections-of-users"};

// The older form's crafted kinds by name, in TCraftedOlder order, and the size of their
// seeds: within what that form is read to, the packed one unpacking to 1 MiB.
const char* const kCraftedOlderKinds[] = {"older-packed", "older-elements", "older-attributes"};
constexpr size_t kCraftedOlderSizes[] = {1 << 20, 64 << 10, 64 << 10};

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

int WriteCrafted(char** argv)
{
    const std::string kind = argv[2];
    const int mib = std::atoi(argv[3]);
    if (mib < 1 || mib > 64)
        return UsageError(kHelp);
    for (size_t k = 0; k < std::size(kCraftedKinds); ++k) {
        if (kind != kCraftedKinds[k])
            continue;
        const size_t size = size_t(mib) << 20;
        const size_t stretch =
            size / 4 < TPrefs::kMaxChunkLength ? size / 4 : TPrefs::kMaxChunkLength;
        const std::string file = CraftedPrefsFile(size, TCraftedPrefs(k), stretch);
        return WriteOutputFile("prefs-seeds", argv[4], file) ? 0 : 1;
    }
    if (kind == kCraftedOlderKinds[0]) {
        const std::string file = CraftedOlderFile(size_t(mib) << 20, TCraftedOlder::kPacked);
        return WriteOutputFile("prefs-seeds", argv[4], file) ? 0 : 1;
    }
    std::fprintf(stderr, "prefs-seeds: no kind \"%s\"\n", kind.c_str());
    return UsageError(kHelp);
}

int WriteSeeds(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--crafted")
        return WriteCrafted(argv);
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

    const std::string sealed = OlderFormFile(LegacyInner().CStr(), kKey);
    ok &= WriteSeed(folder, "legacy-sealed.xml", sealed.data(), sealed.size());
    TString plain = LegacyInner();
    ok &= WriteSeed(folder, "legacy-plain.xml", plain.CStr(), size_t(plain.Length()));
    // Files made to cost the reader much (once seconds to minutes each).
    for (size_t k = 0; k < std::size(kCraftedKinds); ++k) {
        const std::string crafted = CraftedPrefsFile(kCraftedSize, TCraftedPrefs(k), 64 << 10);
        const std::string name = std::string("crafted-") + kCraftedKinds[k];
        ok &= WriteSeed(folder, name.c_str(), crafted.data(), crafted.size());
    }
    for (size_t k = 0; k < std::size(kCraftedOlderKinds); ++k) {
        const std::string crafted = CraftedOlderFile(kCraftedOlderSizes[k], TCraftedOlder(k));
        const std::string name = std::string("crafted-") + kCraftedOlderKinds[k];
        ok &= WriteSeed(folder, name.c_str(), crafted.data(), crafted.size());
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &WriteSeeds);
}
