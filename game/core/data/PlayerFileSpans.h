#pragma once

// What the damaged spans and the missing chunks of the player file held of their owners'
// values. For a loss the preferences reader lists as values between two keys
// (TPrefs::TLoss of kind kValues), the candidates are the game's keys of that owner that
// are missing now and sort between the span's bounds; for the chunks the end marker
// counts and the file does not hold (kUnplaced), the game's keys of every owner that are
// missing now and that no other loss can have taken. What the file proves narrows them:
// - the game writes some keys together (the two volumes, the five high scores): a key
//   whose partner is missing where no damage could have taken it was never stored, and
//   partners that only this loss can have held were in it together or not at all; every
//   player has a name, so a name only this loss can have held was in it;
// - a span of at least one value's chunk held at least one;
// - a span whose bytes are the chunks it held, damaged where they stood
//   (TPrefsLoss::sizeExact), held chunks whose sizes fill it; one into which damage may
//   have put bytes or out of which it took some says nothing by its size;
// - the number of chunks, when the end marker tells it: a span's (TPrefsLoss::chunks), or
//   how many are missing from the file (players after the last one read may be among
//   those, each with its "USER" chunk and at least its name).
// Each way the loss can have been that fits all this is weighed: a key every way holds is
// surely lost, a key only some ways hold may have been (the player is told "if there was
// one"), and a key none holds is not named. The losses are indexed once, so the work is
// linear in their number. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/TPrefs.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace YOLT::Core {

class PlayerFileSpans
{
public:
    using TLoss = TPrefs::TLoss;

    // The keys of one owner a loss held: surely, or perhaps.
    struct THeld
    {
        std::set<TString> sure;
        std::set<TString> maybe;
    };
    // What the missing chunks held: per user (PlayerFileKeys::kShared for the shared
    // values), and whether players after the last one read may have been among them.
    struct TMissing
    {
        std::map<int, THeld> users;
        bool laterPlayers = false;
    };

    // losses: every loss of the section.
    explicit PlayerFileSpans(const std::vector<const TLoss*>& losses);

    // The game's keys span (one of the losses, of kind kValues) may have held, of its user.
    THeld KeysHeld(const TPrefs& prefs, const TLoss& span) const;
    // What count missing chunks held (0: one or more, how many is not known), when they
    // can only be this section's (else anySection).
    TMissing Missing(const TPrefs& prefs, size_t count, bool anySection) const;

private:
    struct TCandidates;
    // The ways an owner's candidates can have been held: by the number of chunks, the keys
    // some way holds and the keys every way holds (bits of the candidates).
    using TWays = std::map<size_t, std::pair<uint32_t, uint32_t>>;

    // The missing keys of user that the loss span (none: the missing chunks) may have held.
    TCandidates Candidates(const TPrefs& prefs, int user, const TLoss* span) const;
    // Whether a loss other than span may have taken user's value under key.
    bool TakenElsewhere(int user, const TString& key, const TLoss* span) const;
    // The ways that fit the candidates' ties, span's bounds on size and number (none: the
    // missing chunks).
    static TWays Ways(const TCandidates& candidates, const TLoss* span);
    static THeld HeldBy(const TCandidates& candidates, uint32_t some, uint32_t every);

    // How many losses may have taken each (user, key) of the game's.
    std::map<std::pair<int, TString>, int> mTakers;
    // The values lost by name: (user, key, bytes of the span that held it).
    std::set<std::tuple<int, TString, size_t>> mNamed;
};

} // namespace YOLT::Core
