/*
 * Converts between raw bytes and XML text with character references. XmlUnescape walks a token
 * once and hands each "&" to DecodeReference, which tries a numeric reference first and then the
 * fixed named list. XmlEscape writes markup characters, quotes, control bytes and bytes from 128
 * up as references, and XmlUnescape reads each of these back to the same byte.
 */
#include "engine/foundation/xml/XmlText.h"

#include <cctype>
#include <cstring>

namespace {

struct TNamedReference
{
    // Each name includes its ";", so a match consumes the whole reference.
    const char* name; // after the "&"
    char character;
};

constexpr TNamedReference kNamedReferences[] = {
    {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''},
};

// atoi of text, modulo 256; the modulo is taken as the digits come, so no length of
// digits can overflow.
unsigned char DecimalModulo256(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    unsigned value = 0;
    while (*text >= '0' && *text <= '9') {
        // value stays below 256, so value * 10 + 9 is at most 2559 and cannot overflow; "300"
        // gives 44.
        value = (value * 10 + static_cast<unsigned>(*text - '0')) % 256;
        ++text;
    }
    // A minus sign negates modulo 256: "-1" gives 255, and "-0" gives 0.
    return static_cast<unsigned char>(negative ? (256 - value) % 256 : value);
}

// Decodes the reference at token[at] (an "&") into out; returns the bytes consumed, or 0
// when it is no reference. semicolon is where the first ";" at or after at stands (npos:
// none), so that no byte is searched twice however many "&#" a token holds.
size_t DecodeReference(const std::string& token, size_t at, size_t semicolon, std::string& out)
{
    // No digits after "#" give byte 0, and anything between the digits and ";" is consumed unread:
    // "&#12x;" gives byte 12 and takes all 6 bytes.
    if (at + 1 < token.size() && token[at + 1] == '#' && semicolon != std::string::npos) {
        const std::string number = token.substr(at + 2, semicolon - at - 2);
        out += static_cast<char>(DecimalModulo256(number.c_str()));
        return semicolon + 1 - at;
    }
    for (const TNamedReference& reference : kNamedReferences) {
        const size_t length = std::strlen(reference.name);
        // At the token's end this compares an empty piece, which matches no name, so a trailing
        // "&" stays.
        if (token.compare(at + 1, length, reference.name) == 0) {
            out += reference.character;
            return length + 1;
        }
    }
    return 0;
}

} // namespace

bool XmlUnescape(std::string& token)
{
    // Without an "&" the token is left untouched.
    if (token.find('&') == std::string::npos) {
        return false;
    }
    std::string out;
    out.reserve(token.size());
    bool startsWithReference = false;
    size_t at = 0;
    size_t semicolon = token.find(';');
    while (at < token.size()) {
        if (token[at] == '&') {
            // semicolon is searched again only after a reference has passed it. Once no ";"
            // remains it stays npos, which is never below at, so the tail is not searched again.
            if (semicolon < at) {
                semicolon = token.find(';', at);
            }
            const size_t consumed = DecodeReference(token, at, semicolon, out);
            if (consumed > 0) {
                // Only a reference decoded at byte 0 marks the token; "a&amp;" returns false.
                startsWithReference = startsWithReference || at == 0;
                at += consumed;
                continue;
            }
        }
        out += token[at++];
    }
    token.swap(out);
    return startsWithReference;
}

TString XmlUnescape(const TString& token, bool* startsWithReference)
{
    std::string text = token.CStr();
    const bool fromReference = XmlUnescape(text);
    if (startsWithReference != nullptr) {
        *startsWithReference = fromReference;
    }
    return TString(text.data(), static_cast<int>(text.size()));
}

void XmlEscape(const char* text, size_t length, std::string& out)
{
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Byte 127 is copied as is. Control bytes such as tab and newline become "&#9;" and
            // "&#10;", so the tokenizer does not split on them.
            if (byte < 32 || byte >= 128) {
                out += "&#" + std::to_string(byte) + ";";
            } else {
                out += static_cast<char>(byte);
            }
        }
    }
}

TString XmlEscape(const TString& text)
{
    std::string out;
    XmlEscape(text.CStr(), static_cast<size_t>(text.Length()), out);
    // The escaped text holds no NUL byte (0 becomes "&#0;"), so building the TString from c_str
    // keeps all of it.
    return TString(out.c_str());
}

TString ToTString(const std::string& text)
{
    // The TString is built from the size, so NUL bytes inside text are kept.
    return TString(text.data(), static_cast<int>(text.size()));
}
