/*
 * Turns the source's bytes into tokens for the XML reader. ReadChar builds one UTF-8 character at
 * a time and pays the work account for each byte before taking it. Read groups those characters
 * into markup, quoted or bare tokens. A character that ends a bare token is pushed onto a put-back
 * stack, and ReadChar returns it before any new byte, so the account and the line count see each
 * source byte once. Every token then goes through XmlUnescape, which sets its fromEntity flag.
 */
#include "engine/foundation/xml/TXmlTokenizer.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/xml/TGetChar.h"
#include "engine/foundation/xml/XmlText.h"

namespace {

bool IsSpace(const std::string& character)
{
    // Only the first byte is tested; a multi-byte character's lead byte is 192 or more, so it is
    // never taken for a space.
    switch (character[0]) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

bool IsMarkup(const std::string& character)
{
    return character.size() == 1 &&
           (character[0] == '<' || character[0] == '>' || character[0] == '=');
}

int TrailingBytes(int lead)
{
    // Counts continuation bytes from the lead byte: 226 gives 2 and 65 gives 0; a stray
    // continuation byte (128 to 191) also gives 0 and stands alone.
    if (lead >= 240) {
        return 3;
    }
    if (lead >= 224) {
        return 2;
    }
    return lead >= 192 ? 1 : 0;
}

} // namespace

std::string TXmlTokenizer::ReadChar()
{
    // A put-back character was paid for and line-counted when first read, so it comes back at no
    // charge.
    if (!mPutBack.empty()) {
        std::string character = std::move(mPutBack.back());
        mPutBack.pop_back();
        return character;
    }
    if (!mAccount.Charge(1)) {
        return std::string();
    }
    const int lead = mSource.GetChar();
    if (lead < 0) {
        mAccount.Refund(1); // the end: nothing read
        return std::string();
    }
    if (lead == '\n') {
        ++mLine;
    }
    std::string character(1, static_cast<char>(lead));
    const int trailing = TrailingBytes(lead);
    // The lead byte is already taken from the source; if the rest cannot be paid for, the
    // character is dropped and the input ends here.
    if (!mAccount.Charge(static_cast<size_t>(trailing))) {
        return std::string();
    }
    for (int i = trailing; i > 0; --i) {
        const int next = mSource.GetChar();
        character += static_cast<char>(next < 0 ? 255 : next);
    }
    return character;
}

bool TXmlTokenizer::Charge(size_t units)
{
    return mAccount.Charge(units);
}

TXmlTokenizer::TToken TXmlTokenizer::Read(bool singleQuotes)
{
    TToken token;
    std::string character = ReadChar();
    while (!character.empty() && IsSpace(character)) {
        character = ReadChar();
    }
    if (character.empty()) {
        token.end = true;
        return token;
    }
    if (IsMarkup(character)) {
        token.text = character;
        return token;
    }
    if (character == "\"" || (singleQuotes && character == "'")) {
        const std::string quote = character;
        const int line = mLine;
        token.quoted = true;
        for (character = ReadChar(); !character.empty() && character != quote;
             character = ReadChar()) {
            token.text += character;
        }
        if (character.empty()) {
            TraceLog("xml: %s: the %s opened on line %d is never closed, so the rest of the "
                     "input is read into it",
                     mSourceName, quote == "'" ? "single quote" : "double quote", line);
        }
    } else {
        token.text = character;
        for (character = ReadChar(); !character.empty(); character = ReadChar()) {
            if (IsSpace(character) || IsMarkup(character)) {
                // The stopping character belongs to the next token. Put-backs come out last first,
                // so the "/" pushed after ">" is read before it: "a/>" gives "a", "/", ">". A
                // token that is only "/" is left as it is.
                PutBack(character);
                // "name/>" gives the name, then "/", then ">".
                if (character == ">" && token.text.size() > 1 && token.text.back() == '/') {
                    token.text.pop_back();
                    PutBack("/");
                }
                break;
            }
            token.text += character;
        }
    }
    // Unescaping after the split keeps a decoded "<" or "=" as text, because Is and StartsWith
    // reject tokens whose fromEntity is set.
    token.fromEntity = XmlUnescape(token.text);
    return token;
}
