#pragma once

// What the damaged spans of the player file held of their owners' values: for a loss the
// preferences reader lists as values between two keys (TPrefs::TLoss of kind kValues), the
// game's keys of that owner that are missing now and sort between the span's bounds,
// narrowed by two things the file proves:
// - the game writes some keys together (the two volumes, the five high scores): a key
//   whose partner is missing where no damage could have taken it was never stored, and
//   partners that only this span can have held were in it together or not at all; every
//   player has a name, so a name only this span can have held was in it;
// - the span's size: when the span is exactly as long as the chunks of some of those
//   keys can be (every chunk of a value is a multiple of 8 bytes; TPrefs.h), only such
//   keys are named. A span of another length gained or lost bytes, or held a "USER"
//   chunk (14 bytes), so it says nothing about what it held, and every missing key
//   between its bounds is named.
// The losses are indexed once, so the work is linear in their number. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/TPrefs.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace YOLT::Core {

class PlayerFileSpans
{
public:
    using TLoss = TPrefs::TLoss;

    // losses: every loss of the section.
    explicit PlayerFileSpans(const std::vector<const TLoss*>& losses);

    // The game's keys span (one of the losses) may have held, of its user.
    std::set<TString> KeysHeld(const TPrefs& prefs, const TLoss& span) const;

private:
    struct TCandidates;

    // The missing keys between span's bounds that the game may have stored.
    TCandidates Candidates(const TPrefs& prefs, const TLoss& span) const;
    // Whether a loss other than span may have taken span's user's value under key.
    bool TakenElsewhere(const TLoss& span, const TString& key) const;
    // The candidates of every set whose chunks fill size exactly; nothing when none does.
    static std::optional<std::set<TString>> KeysThatFit(const TCandidates& candidates, size_t size);

    // How many losses may have taken each (user, key) of the game's.
    std::map<std::pair<int, TString>, int> mTakers;
    // The values lost by name: (user, key, bytes of the span that held it).
    std::set<std::tuple<int, TString, size_t>> mNamed;
};

} // namespace YOLT::Core
