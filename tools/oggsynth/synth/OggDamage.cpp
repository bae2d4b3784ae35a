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
    for (size_t i = 0; i < pages.size(); ++i)
        rewritten += i + 1 < pages.size() ? pages[i] : WithGranule(pages[i], granule);
    return rewritten;
}
