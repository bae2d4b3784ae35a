// The preferences reader over arbitrary file images, with the game's key and without one.
// Every input, in either form (chunks, or the older XML form), must stay within the
// readers' bound (TPrefsChunkReader.h, TPrefsXmlReader.h): the work its account paid at
// most WorkLimit(size), and every byte the cipher deciphered paid from that account (the
// cipher counts them apart, so work done without paying shows); an input above it is a
// finding. Whatever loads must survive a save and a reload unchanged.
// Seeds: fuzz/corpus/prefs/, written by the prefs-seeds tool (the files made to cost
// the readers much, crafted-*, the older form's packed text among them, are made again by
// `make fuzz` and never committed).
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/foundation/prefs/TPrefsChunkReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void CheckBound(const TPrefs& prefs, size_t size)
{
    const size_t limit = TPrefsChunkReader::WorkLimit(size);
    if (prefs.GetReadWork() <= limit && prefs.GetDecipheredBytes() <= prefs.GetReadWork())
        return;
    std::fprintf(stderr, "prefs: %zu bytes took %zu units of work (%zu deciphered), above %zu\n",
                 size, prefs.GetReadWork(), prefs.GetDecipheredBytes(), limit);
    std::abort();
}

void Check(const char* key, const uint8_t* data, size_t size)
{
    TPrefs prefs(false, key, "velmora");
    prefs.LoadFromBytes(data, size);
    CheckBound(prefs, size);
    (void)prefs.GetUserCount();
    (void)prefs.GetString("currentuser", "", -1);
    (void)prefs.GetBinary("userdata", nullptr, 0, 0);

    std::vector<uint8_t> image = prefs.BuildFileImage();
    TPrefs reloaded(false, key, "velmora");
    if (!reloaded.LoadFromBytes(image.data(), image.size()) || reloaded.BuildFileImage() != image)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check("tqzrwvxkMJHP", data, size);
    Check("", data, size);
    return 0;
}
