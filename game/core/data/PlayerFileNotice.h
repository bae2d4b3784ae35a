#pragma once

// What the player is told at the start about a player file that was damaged or could not
// be opened (it or its folder), and what the log lists of it. The notice names the first
// kShownItems losses (all of them when there is only one more), then "and N more (the log
// lists them)", and always ends with the sentence that says where the file as it was found
// is kept, so it stays short whatever the file lost. The log lists the first kLoggedItems
// losses, one line each, then how many it leaves out; the notice says so when it is
// that many. Players who lost their name and go by a new one are named first.
//
// The words come from the string table ("playerfile_..."), through a lookup given by the
// caller (the game's is TPlatform::LocalTextWith).

#include "engine/foundation/core/TString.h"
#include "game/core/data/PlayerFileLosses.h"

#include <cstddef>
#include <vector>

class TPrefs;

namespace YOLT::Core {

class PlayerFileNotice
{
public:
    using TItem = PlayerFileLosses::TItem;
    using TLocalText = PlayerFileLosses::TLocalText;

    static constexpr size_t kShownItems = 3;
    static constexpr size_t kLoggedItems = 200;

    // The notice for what prefs found at the file, lost listing what it cost; "" when
    // there is nothing to tell.
    static TString Text(const TPrefs& prefs, const std::vector<TItem>& lost,
                        const TLocalText& text);
    // The same for a text window: the names (which come from people) shown as they are,
    // never taken for markup.
    static TString TextToShow(const TPrefs& prefs, const std::vector<TItem>& lost,
                              const TLocalText& text);
    // The losses in the notice's words: the first few, then how many more.
    static TString LostWords(const std::vector<TItem>& lost, const TLocalText& text);
    // Logs the losses (see the top).
    static void Log(const std::vector<TItem>& lost);
    // Puts the players who go by a new name first, the rest in their order.
    static void Order(std::vector<TItem>& lost);
};

} // namespace YOLT::Core
