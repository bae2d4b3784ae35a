#include "tools/oggsynth/synth/OggDamage.h"

#include <ogg/ogg.h>

#include <cstring>

namespace {

constexpr size_t kGranuleAt = 6;
constexpr size_t kSegmentCountAt = 26;
constexpr size_t kHeaderBytes = 27;

} // namespace

std::vector<std::string> SplitOggPages(const std::string& file)
{
    std::vector<std::string> pages;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    if (!file.empty()) {
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
        std::memcpy(buffer, file.data(), file.size());
        ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    }
    ogg_page page;
    for (long result = ogg_sync_pageseek(&sync, &page); result != 0;
         result = ogg_sync_pageseek(&sync, &page)) {
        if (result < 0)
            continue; // bytes skipped to the next page
        std::string bytes(reinterpret_cast<const char*>(page.header),
                          static_cast<size_t>(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
        pages.push_back(std::move(bytes));
    }
    ogg_sync_clear(&sync);
    return pages;
}

std::string WithGranule(const std::string& page, int64_t granule)
{
    if (page.size() < kHeaderBytes)
        return page;
    std::string rewritten = page;
    auto value = static_cast<uint64_t>(granule);
    for (size_t i = 0; i < 8; ++i, value >>= 8)
        rewritten[kGranuleAt + i] = static_cast<char>(value & 0xFF);
    const size_t headerBytes = kHeaderBytes + static_cast<uint8_t>(rewritten[kSegmentCountAt]);
    if (headerBytes > rewritten.size())
        return page;
    ogg_page view;
    view.header = reinterpret_cast<unsigned char*>(rewritten.data());
    view.header_len = static_cast<long>(headerBytes);
    view.body = view.header + headerBytes;
    view.body_len = static_cast<long>(rewritten.size() - headerBytes);
    ogg_page_checksum_set(&view);
    return rewritten;
}

namespace {

int64_t GranuleOf(const std::string& page)
{
    uint64_t value = 0;
    for (size_t i = 8; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(page[kGranuleAt + i]);
    return static_cast<int64_t>(value);
}

} // namespace

std::vector<std::string> OggHeaderPages(const std::string& file)
{
    std::vector<std::string> headers;
    for (std::string& page : SplitOggPages(file)) {
        if (GranuleOf(page) != 0)
            break;
        headers.push_back(std::move(page));
    }
    return headers;
}

std::string WithoutGranules(const std::string& file)
{
    const std::vector<std::string> pages = SplitOggPages(file);
    const size_t headers = OggHeaderPages(file).size();
    std::string rewritten;
    rewritten.reserve(file.size());
    for (size_t i = 0; i < pages.size(); ++i)
        rewritten += i < headers ? pages[i] : WithGranule(pages[i], -1);
    return rewritten;
}

std::string RepeatedHeaders(const std::string& file, int times)
{
    std::string headers;
    for (const std::string& page : OggHeaderPages(file))
        headers += page;
    std::string repeated;
    repeated.reserve(headers.size() * static_cast<size_t>(times > 0 ? times : 0));
    for (int i = 0; i < times; ++i)
        repeated += headers;
    return repeated;
}

std::string WithLastGranule(const std::string& file, int64_t granule)
{
    const std::vector<std::string> pages = SplitOggPages(file);
    std::string rewritten;
    rewritten.reserve(file.size());
    for (size_t i = 0; i < pages.size(); ++i)
        rewritten += i + 1 < pages.size() ? pages[i] : WithGranule(pages[i], granule);
    return rewritten;
}

namespace {

// The first three packets of file's first stream: Vorbis's identification, comment and
// setup headers; fewer when file has no whole headers.
std::vector<std::string> HeaderPackets(const std::string& file, long& serial)
{
    std::vector<std::string> packets;
    const std::vector<std::string> pages = OggHeaderPages(file);
    if (pages.empty())
        return packets;
    ogg_stream_state stream;
    ogg_page page;
    page.header = reinterpret_cast<unsigned char*>(const_cast<char*>(pages[0].data()));
    serial = ogg_page_serialno(&page);
    ogg_stream_init(&stream, static_cast<int>(serial));
    for (size_t i = 0; i < pages.size() && packets.size() < 3; ++i) {
        const std::string& bytes = pages[i];
        const size_t headerBytes = kHeaderBytes + static_cast<uint8_t>(bytes[kSegmentCountAt]);
        page.header = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
        page.header_len = static_cast<long>(headerBytes);
        page.body = page.header + headerBytes;
        page.body_len = static_cast<long>(bytes.size() - headerBytes);
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (packets.size() < 3 && ogg_stream_packetout(&stream, &packet) == 1)
            packets.emplace_back(reinterpret_cast<const char*>(packet.packet),
                                 static_cast<size_t>(packet.bytes));
    }
    ogg_stream_clear(&stream);
    return packets;
}

// The granule position of file's last page with one, or 0.
int64_t LastGranule(const std::string& file)
{
    int64_t last = 0;
    for (const std::string& page : SplitOggPages(file))
        if (GranuleOf(page) > 0)
            last = GranuleOf(page);
    return last;
}

// Appends the pages stream holds, each flushed alone.
void AppendPages(ogg_stream_state& stream, std::string& out)
{
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        out.append(reinterpret_cast<const char*>(page.header),
                   static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

// The stream made again from the three header packets given (the identification header
// alone on the first page, the other two on the next) and count packets of sound, each a
// page of its own with the granule position granule(i) for i = 1 to count. Each packet
// is one byte: bit 0 clear, a packet of sound; then mode 1 (the long block of a two-mode
// stream) and both window flags set. Nothing more: every floor reads past the end, so
// each is a long block of silence to the decoder.
template <typename TGranule>
std::string SilentStream(long serial, const std::vector<std::string>& headers, int count,
                         TGranule granule)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));
    std::string out;
    ogg_int64_t number = 0;
    auto put = [&](const unsigned char* bytes, long size, int64_t position, bool last) {
        ogg_packet packet{const_cast<unsigned char*>(bytes),
                          size,
                          number == 0 ? 1 : 0,
                          last ? 1 : 0,
                          position,
                          number};
        ++number;
        ogg_stream_packetin(&stream, &packet);
    };
    put(reinterpret_cast<const unsigned char*>(headers[0].data()),
        static_cast<long>(headers[0].size()), 0, false);
    AppendPages(stream, out);
    for (size_t i = 1; i < 3; ++i)
        put(reinterpret_cast<const unsigned char*>(headers[i].data()),
            static_cast<long>(headers[i].size()), 0, false);
    AppendPages(stream, out);
    const unsigned char longBlock = 0x0E;
    for (int i = 1; i <= count; ++i) {
        put(&longBlock, 1, granule(i), i == count);
        AppendPages(stream, out);
    }
    ogg_stream_clear(&stream);
    return out;
}

} // namespace

std::string TinyPages(const std::string& file, int count)
{
    long serial = 0;
    const std::vector<std::string> headers = HeaderPackets(file, serial);
    if (headers.size() < 3 || count < 1)
        return "";
    const int64_t stated = LastGranule(file);
    return SilentStream(serial, headers, count, [&](int i) {
        return stated >= count ? stated / count * i + (i == count ? stated % count : 0) : i;
    });
}

std::string SetupWithCodebooks(int books, int entriesLog2)
{
    oggpack_buffer bits;
    oggpack_writeinit(&bits);
    for (const char c : std::string("\x05vorbis"))
        oggpack_write(&bits, static_cast<unsigned char>(c), 8);
    oggpack_write(&bits, static_cast<unsigned long>(books - 1), 8);
    const unsigned long entries = 1ul << entriesLog2;
    for (int book = 0; book < books; ++book) {
        oggpack_write(&bits, 0x564342, 24); // its sync pattern
        oggpack_write(&bits, 1, 16);        // one dimension
        oggpack_write(&bits, entries, 24);
        oggpack_write(&bits, 1, 1); // lengths in order: one run of them all
        oggpack_write(&bits, static_cast<unsigned long>(entriesLog2 - 1), 5);
        oggpack_write(&bits, entries, entriesLog2 + 1);
        oggpack_write(&bits, 0, 4); // no lookup
    }
    oggpack_write(&bits, 0, 6); // one time transform, a placeholder
    oggpack_write(&bits, 0, 16);
    oggpack_write(&bits, 0, 6); // one floor, of type 1: no partitions, posts 0 and 16
    oggpack_write(&bits, 1, 16);
    oggpack_write(&bits, 0, 5);
    oggpack_write(&bits, 0, 2);
    oggpack_write(&bits, 4, 4);
    oggpack_write(&bits, 0, 6); // one residue, of type 0, over nothing, classified by book 0
    oggpack_write(&bits, 0, 16);
    oggpack_write(&bits, 0, 24);
    oggpack_write(&bits, 0, 24);
    oggpack_write(&bits, 31, 24);
    oggpack_write(&bits, 0, 6);
    oggpack_write(&bits, 0, 8);
    oggpack_write(&bits, 0, 4);
    oggpack_write(&bits, 0, 6); // one mapping: one submap, no coupling, floor 0, residue 0
    oggpack_write(&bits, 0, 16);
    oggpack_write(&bits, 0, 4);
    oggpack_write(&bits, 0, 24);
    oggpack_write(&bits, 1, 6); // two modes, a short and a long block, both of mapping 0
    for (unsigned long blockFlag = 0; blockFlag < 2; ++blockFlag) {
        oggpack_write(&bits, blockFlag, 1);
        oggpack_write(&bits, 0, 32);
        oggpack_write(&bits, 0, 8);
    }
    oggpack_write(&bits, 1, 1); // the framing bit
    std::string setup(reinterpret_cast<const char*>(oggpack_get_buffer(&bits)),
                      static_cast<size_t>(oggpack_bytes(&bits)));
    oggpack_writeclear(&bits);
    return setup;
}

std::string WithCodebooks(const std::string& file, int books, int entriesLog2, int count)
{
    long serial = 0;
    std::vector<std::string> headers = HeaderPackets(file, serial);
    if (headers.size() < 3 || books < 1 || books > 256 || entriesLog2 < 1 || entriesLog2 > 23 ||
        count < 1)
        return "";
    headers[2] = SetupWithCodebooks(books, entriesLog2);
    const int64_t longBlockFrames = 1024;
    return SilentStream(serial, headers, count, [&](int i) { return i * longBlockFrames; });
}

std::string FalsePages(size_t count)
{
    std::string pages;
    pages.reserve(count * 4);
    for (size_t i = 0; i < count; ++i)
        pages += "OggS";
    return pages;
}
