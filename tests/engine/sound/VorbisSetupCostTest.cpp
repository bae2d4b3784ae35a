#include "engine/sound/VorbisSetupCost.h"

#include "tools/oggsynth/synth/OggDamage.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <string>
#include <vector>

namespace {

// The first three packets of file's first stream: its identification, comment and setup
// headers.
std::vector<std::string> HeaderPackets(const std::string& file)
{
    std::vector<std::string> packets;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    file.copy(buffer, file.size());
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    ogg_stream_state stream;
    bool begun = false;
    ogg_page page;
    while (packets.size() < 3 && ogg_sync_pageout(&sync, &page) == 1) {
        if (!begun)
            ogg_stream_init(&stream, ogg_page_serialno(&page));
        begun = true;
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (packets.size() < 3 && ogg_stream_packetout(&stream, &packet) == 1)
            packets.emplace_back(reinterpret_cast<const char*>(packet.packet),
                                 static_cast<size_t>(packet.bytes));
    }
    if (begun)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

VorbisSetupCost::TCost CostOf(const std::string& packet)
{
    return VorbisSetupCost::Of(reinterpret_cast<const uint8_t*>(packet.data()), packet.size());
}

// An encoder's setup header: a few dozen codebooks of a few hundred entries at most, some
// 12,000 entries in all, costs some 400,000 units (a few hundred KB of decoded sound).
TEST(VorbisSetupCost, AnEncodersSetupCostsLittle)
{
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::vector<std::string> headers =
            HeaderPackets(MakeToneOgg({1.0, 44100, channels, 440.0, 0.5}));
        ASSERT_EQ(headers.size(), 3u);
        const VorbisSetupCost::TCost cost = CostOf(headers[2]);
        EXPECT_TRUE(cost.isSetup);
        EXPECT_GT(cost.largestBook, 100u);
        EXPECT_LT(cost.largestBook, 1000u);
        EXPECT_GT(cost.work, 100000u);
        EXPECT_LT(cost.work, 600000u);
        // The other headers cost nothing.
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FALSE(CostOf(headers[i]).isSetup);
            EXPECT_EQ(CostOf(headers[i]).work, 0u);
        }
    }
}

// Setup headers that state many or large codebooks in a few bytes each cost what their
// codebooks take to build, each entry kEntryWork, beside a few KiB for the rest; one cut
// short costs the codebooks whose size it came to state (the decoder makes room for
// them at once).
TEST(VorbisSetupCost, CodebooksCostTheirEntries)
{
    const std::string many = SetupWithCodebooks(256, 16);
    struct TCase
    {
        const char* name;
        std::string setup;
        size_t entries;     // in all
        size_t largestBook; // of those read whole
    } cases[] = {
        {"one of 2^10", SetupWithCodebooks(1, 10), size_t{1} << 10, size_t{1} << 10},
        {"256 of 2^16", many, size_t{256} << 16, size_t{1} << 16},
        {"one of 2^20", SetupWithCodebooks(1, 20), size_t{1} << 20, size_t{1} << 20},
        // The packet type, the signature and the count (8 bytes), then a book of 91 bits
        // and the sync pattern, dimensions and entries of the next (155 bits in all).
        {"cut in the second of 256", many.substr(0, 8 + 20), size_t{2} << 16, size_t{1} << 16},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VorbisSetupCost::TCost cost = CostOf(c.setup);
        EXPECT_TRUE(cost.isSetup);
        EXPECT_EQ(cost.largestBook, c.largestBook);
        EXPECT_GE(cost.work, c.entries * VorbisSetupCost::kEntryWork);
        EXPECT_LT(cost.work, c.entries * VorbisSetupCost::kEntryWork + (size_t{64} << 10));
    }
    EXPECT_LE(size_t{1} << 16, VorbisSetupCost::kMostEntries);
    EXPECT_GT(size_t{1} << 20, VorbisSetupCost::kMostEntries);
    // Not a setup header: nothing.
    for (const std::string& other : {std::string(), std::string("\x05vorbi"), many.substr(1)}) {
        EXPECT_FALSE(CostOf(other).isSetup);
        EXPECT_EQ(CostOf(other).work, 0u);
    }
}

} // namespace
