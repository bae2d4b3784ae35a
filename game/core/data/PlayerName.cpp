/*
 * Applies the player-name rules. Clean turns the text into code points, drops control characters,
 * skips leading blanks, keeps at most kMaxLength characters and trims trailing blanks. CutToBytes
 * shortens UTF-8 text only at a character boundary.
 */
#include "game/core/data/PlayerName.h"

#include "engine/foundation/core/Utf8Next.h"

#include <algorithm>
#include <vector>

namespace YOLT::Core {

namespace {

bool IsControl(int32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool IsBlank(int32_t code)
{
    return code == 0x20 || code == 0xA0;
}

} // namespace

TString PlayerName::Clean(const TString& text)
{
    std::vector<int32_t> kept;
    for (const int32_t code : TextCharacters(text.CStr(), text.Length()))
        if (!IsControl(code))
            kept.push_back(code);
    size_t first = 0;
    while (first < kept.size() && IsBlank(kept[first]))
        ++first;
    // The cut comes before the trailing trim, so a blank landing at the cut is trimmed too: 15
    // letters, a blank and more text give just the 15 letters.
    size_t end = std::min(kept.size(), first + kMaxLength);
    while (end > first && IsBlank(kept[end - 1]))
        --end;
    TString name;
    for (size_t i = first; i < end; ++i)
        name += TString::FromCodepoint(static_cast<uint32_t>(kept[i]));
    return name;
}

TString PlayerName::CutToBytes(const TString& name, size_t bytes)
{
    if (static_cast<size_t>(name.Length()) <= bytes)
        return name;
    int end = 0;
    for (int index = 0; index < name.Length();) {
        // Utf8Next moves index past one character, so "Zoë" (4 bytes) cut to 3 bytes ends after
        // "Zo", because ë would end at byte 4.
        Utf8Next(name.CStr(), name.Length(), index);
        if (static_cast<size_t>(index) > bytes)
            break;
        end = index;
    }
    return name.Substr(0, end);
}

} // namespace YOLT::Core
