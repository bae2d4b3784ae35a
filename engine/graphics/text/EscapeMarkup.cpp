/*
 * Copies the text, putting a backslash before each backslash and each "<"; for example, a<b
 * becomes a\<b.
 */
#include "engine/graphics/text/EscapeMarkup.h"

#include <string>

TString EscapeMarkup(const TString& text)
{
    std::string escaped;
    escaped.reserve(static_cast<size_t>(text.Length()) + 8);
    for (int i = 0; i < text.Length(); ++i) {
        const char c = text.CStr()[i];
        if (c == '\\' || c == '<')
            escaped += '\\';
        escaped += c;
    }
    return TString(escaped.data(), static_cast<int>(escaped.size()));
}
