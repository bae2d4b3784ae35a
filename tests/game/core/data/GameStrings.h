#pragma once

// The game's own words (assets/strings.xml of the source tree), looked up as the game
// does, for the tests that compare what the player is told.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/xml/TStringTable.h"
#include "tests/support/TempFolder.h"

#include <string>
#include <vector>

namespace YOLT::Core::Testing {

inline TString GameText(const TString& label, const std::vector<TString>& arguments)
{
    static const TStringTable strings = [] {
        const std::string text =
            TTempFolder::Read(std::string(VELMORA_SOURCE_DIR) + "/assets/strings.xml");
        TStringTable table;
        table.LoadText(text.data(), text.size(), "strings.xml");
        return table;
    }();
    return strings.Substitute(label, int(arguments.size()), arguments.data());
}

} // namespace YOLT::Core::Testing
