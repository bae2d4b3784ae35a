/*
 * Decodes one UTF-8 sequence at a time and refuses any that is not whole and shortest;
 * TextCharacters decodes a whole text with it and falls back to the text's bytes at the first
 * refusal.
 */
#include "engine/foundation/core/Utf8Next.h"

int32_t Utf8Next(const char* text, int length, int& index)
{
    const auto byteAt = [&](int at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byteAt(index);
    int count = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, code = lead & 0x07u, least = 0x10000;
    } else {
        ++index;
        return kNotUtf8;
    }
    // All count continuation bytes must lie before length: at index 8 of 10 bytes, a three-byte
    // lead has only one byte after it.
    if (length - index <= count) {
        ++index;
        return kNotUtf8;
    }
    for (int i = 1; i <= count; ++i) {
        const uint8_t next = byteAt(index + i);
        if ((next & 0xC0) != 0x80) {
            ++index;
            return kNotUtf8;
        }
        code = code << 6 | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++index;
        return kNotUtf8;
    }
    index += count + 1;
    return static_cast<int32_t>(code);
}

std::vector<int32_t> TextCharacters(const char* text, int length)
{
    std::vector<int32_t> codes;
    for (int index = 0; index < length;) {
        const int32_t code = Utf8Next(text, length, index);
        if (code == kNotUtf8) {
            // Each byte goes through uint8_t so that bytes from 0x80 up give 128 to 255 even where
            // char is signed.
            codes.assign(text, text + length);
            for (int32_t& byte : codes)
                byte = static_cast<uint8_t>(byte);
            return codes;
        }
        codes.push_back(code);
    }
    return codes;
}
