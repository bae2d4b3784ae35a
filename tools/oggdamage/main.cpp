// oggdamage: rewrites an Ogg Vorbis file into one of the hostile files the sound loader
// must survive (tools/oggsynth/synth/OggDamage.h), every page's checksum made again.
// usage: oggdamage KIND IN.ogg OUT.ogg
#include "tools/oggsynth/synth/OggDamage.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The largest file read: the content's music is far smaller.
constexpr size_t kMostInputBytes = size_t{64} << 20;
// How often repeated-headers repeats them.
constexpr int kHeaderRepeats = 2000;
// How many pages tiny-pages makes.
constexpr int kTinyPages = 200000;

// A kind's command-line name and the rewrite it applies. The captureless lambdas in kKinds convert
// to this plain function pointer.
struct TKind
{
    const char* mName;
    std::string (*mMake)(const std::string& file);
};

// The arguments follow the help text: claims-ages writes a granule of 2^60, while the help
// describes 256,16 as 256 codebooks of 65536 entries and 1,20 as one codebook of a million, each
// followed by 64 silent pages.
const TKind kKinds[] = {
    {"no-granules", [](const std::string& file) { return WithoutGranules(file); }},
    {"repeated-headers",
     [](const std::string& file) { return RepeatedHeaders(file, kHeaderRepeats); }},
    {"claims-ages",
     [](const std::string& file) { return WithLastGranule(file, int64_t{1} << 60); }},
    {"tiny-pages", [](const std::string& file) { return TinyPages(file, kTinyPages); }},
    {"many-codebooks", [](const std::string& file) { return WithCodebooks(file, 256, 16, 64); }},
    {"large-codebook", [](const std::string& file) { return WithCodebooks(file, 1, 20, 64); }},
};

const TToolHelp kHelp{
    "oggdamage", "KIND IN.ogg OUT.ogg",
    "Rewrites an Ogg Vorbis file into a hostile one of the kind named, with good checksums.",
    "  KIND                no-granules (every page after the headers with the granule\n"
    "                      position -1: the decoder cannot tell the length),\n"
    "                      repeated-headers (the header pages 2000 times, no sound),\n"
    "                      claims-ages (the last page claims a length of ages), or\n"
    "                      tiny-pages (200000 pages of one byte that state the file's\n"
    "                      length and decode to well over an hour of silence),\n"
    "                      many-codebooks (a setup header of 256 codebooks of 65536\n"
    "                      entries, a few bytes each to state), or large-codebook (one\n"
    "                      codebook of a million entries); then 64 pages of silence\n"
    "  IN.ogg              the file to rewrite\n"
    "  OUT.ogg             where the hostile file is written\n"};

int Damage(int argc, char** argv)
{
    if (argc != 4)
        return UsageError(kHelp);
    const TKind* kind = nullptr;
    // There is no break: the names are distinct, so at most one entry matches.
    for (const TKind& known : kKinds) {
        if (std::strcmp(argv[1], known.mName) == 0)
            kind = &known;
    }
    if (kind == nullptr) {
        std::fprintf(stderr,
                     "oggdamage: no kind \"%s\"; the kinds are no-granules, "
                     "repeated-headers, claims-ages, tiny-pages, many-codebooks and "
                     "large-codebook\n",
                     argv[1]);
        // An unknown kind returns status 2 like a command-line fault, unlike the status 1 returned
        // for unreadable or unusable input.
        return 2;
    }
    std::string file;
    // Input over 64 MiB is refused by the read.
    if (!ReadInputFile("oggdamage", argv[2], kMostInputBytes, file))
        return 1;
    // Checked before rewriting, so a file with no Ogg pages gets its own message instead of the
    // Vorbis one below.
    if (OggHeaderPages(file).empty()) {
        std::fprintf(stderr, "oggdamage: %s: no Ogg header pages\n", argv[2]);
        return 1;
    }
    const std::string damaged = kind->mMake(file);
    // An empty rewrite means no complete Vorbis headers were found, and nothing is written.
    if (damaged.empty()) {
        std::fprintf(stderr, "oggdamage: %s: no whole Vorbis headers\n", argv[2]);
        return 1;
    }
    // Returns status 0 only once the damaged bytes are written.
    return WriteOutputFile("oggdamage", argv[3], damaged) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &Damage);
}
