#pragma once

// The rules a player's name follows, whichever way it comes in: typed in the name
// request, given to a script's InsertUser, named by the setting "player", or found
// again for a player whose stored name was lost. A name is UTF-8 text of at most
// kMaxLength characters, without control characters (below U+0020, U+007F to U+009F)
// and without blanks at either end. Text that is not valid UTF-8 is read as 8-bit
// characters (each byte's value its code point), as the platform's 8-bit mode gives
// them. The name field of the name request holds kMaxLength characters too.

#include "engine/foundation/core/TString.h"

#include <cstddef>

namespace YOLT::Core {

class PlayerName
{
public:
    static constexpr int kMaxLength = 16;

    // The name text stands for under the rules: control characters dropped, blanks at
    // either end removed, cut to kMaxLength characters; "" when nothing is left.
    static TString Clean(const TString& text);
    // name cut to at most bytes bytes, never inside a character (the high-score table
    // keeps 15).
    static TString CutToBytes(const TString& name, size_t bytes);
};

} // namespace YOLT::Core
