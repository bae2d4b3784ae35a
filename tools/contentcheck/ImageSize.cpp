#include "tools/contentcheck/ImageSize.h"

#include <cstdint>

namespace {

uint32_t BigEndian(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

} // namespace

bool ImageSize::Read(const std::string& bytes, TImageSize& size)
{
    return ReadPng(bytes, size) || ReadJpeg(bytes, size);
}

bool ImageSize::ReadPng(const std::string& bytes, TImageSize& size)
{
    // Signature, then the IHDR chunk: length, type, width, height.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    size.mWidth = static_cast<int>(BigEndian(bytes, 16, 4) & 0x7fffffffu);
    size.mHeight = static_cast<int>(BigEndian(bytes, 20, 4) & 0x7fffffffu);
    return true;
}

bool ImageSize::ReadJpeg(const std::string& bytes, TImageSize& size)
{
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xff ||
        static_cast<uint8_t>(bytes[1]) != 0xd8)
        return false;
    // Segments after the start marker: 0xff, type, 16-bit length (itself included). A
    // start-of-frame segment (0xc0 to 0xcf but for 0xc4, 0xc8 and 0xcc) holds the size.
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xff)
            return false;
        const uint8_t type = static_cast<uint8_t>(bytes[at + 1]);
        if (type == 0xff) {
            ++at; // fill byte
            continue;
        }
        const uint32_t length = BigEndian(bytes, at + 2, 2);
        const bool frame =
            type >= 0xc0 && type <= 0xcf && type != 0xc4 && type != 0xc8 && type != 0xcc;
        if (frame && at + 9 <= bytes.size()) {
            size.mHeight = static_cast<int>(BigEndian(bytes, at + 5, 2));
            size.mWidth = static_cast<int>(BigEndian(bytes, at + 7, 2));
            return true;
        }
        if (length < 2 || type == 0xda)
            return false; // a malformed segment, or the image data before any frame
        at += 2 + length;
    }
    return false;
}
