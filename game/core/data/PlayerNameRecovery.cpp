/*
 * Picks names for players that hold values but no name. Recover first takes names proven by a
 * progress record matching a single high score. Next, only when exactly one player is left and no
 * whole player can be missing, it takes the current player's name. Every player still left gets a
 * free "Player <n>" name. A shared set of taken names, seeded with the stored names, keeps every
 * name given distinct from the others and from any existing player's name.
 */
#include "game/core/data/PlayerNameRecovery.h"

#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/PlayerFileKeys.h"
#include "game/core/data/PlayerName.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace YOLT::Core {

namespace {

using TItem = PlayerFileLosses::TItem;
using TKind = TItem::TKind;

// The longest name the high-score table keeps whole for certain: a longer one may have
// been cut before a character of up to 4 bytes.
constexpr int kWholeScoreName = int(HighScoreEntry::kNameSize) - 4;

// A player counts as having a value when any key of PlayerKeys is stored for it; the name is one
// of those keys only as far as PlayerKeys holds it.
bool HasAnyValue(const TPrefs& prefs, int n)
{
    const auto& keys = PlayerFileKeys::PlayerKeys();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const TString& key) { return PlayerFileKeys::IsStored(prefs, key, n); });
}

// The earnings of player n's progress record, 0 without one.
float EarningsOf(const TPrefs& prefs, int n)
{
    const auto bytes =
        PlayerFileKeys::ReadBlock(prefs, PlayerFileKeys::kUserData, n, GameUserData::kRecordSize);
    // A missing or unreadable record gives 0, which ByRecords treats as "no day won" and skips.
    const auto record =
        bytes ? GameUserData::FromBytes(bytes->data(), bytes->size()) : std::nullopt;
    return record ? record->GetEarnings() : 0.0f;
}

// Only non-empty names are taken, so nameless players reserve nothing.
std::set<TString> TakenNames(const TPrefs& prefs)
{
    std::set<TString> taken;
    for (int n = 0; n < prefs.GetUserCount(); ++n) {
        const TString name = prefs.GetString(PlayerFileKeys::kName, "", n);
        if (name.Length() > 0)
            taken.insert(name);
    }
    return taken;
}

} // namespace

std::vector<PlayerNameRecovery::TName>
PlayerNameRecovery::Recover(const TPrefs& prefs, const std::vector<HighScoreEntry>& scores,
                            const TString& current,
                            const std::vector<PlayerFileLosses::TItem>& lost)
{
    const std::vector<int> nameless = Nameless(prefs);
    std::set<TString> taken = TakenNames(prefs);
    // Record-proven names come first, so they win over the current player's name and the new
    // names, which must avoid them.
    std::vector<TName> names = ByRecords(prefs, scores, nameless, taken);
    std::vector<int> left;
    for (const int n : nameless)
        if (std::none_of(names.begin(), names.end(),
                         [n](const TName& name) { return name.user == n; }))
            left.push_back(n);
    const TString currentName = PlayerName::Clean(current);
    // The current name is given only to a sole remaining player, only if no other player already
    // goes by it, and only when nothing suggests a player was lost whole; otherwise it could
    // belong to the lost one.
    if (left.size() == 1 && currentName.Length() > 0 && taken.count(currentName) == 0 &&
        !MayMissAPlayer(prefs, lost)) {
        taken.insert(currentName);
        names.push_back({left.front(), currentName, true, "the current player's name"});
        left.clear();
    }
    // Each new name joins taken before the next is chosen, so two leftover players never get the
    // same "Player <n>".
    for (const int n : left) {
        const TString name = NewName(n, taken);
        taken.insert(name);
        names.push_back({n, name, false, "none found: a new name"});
    }
    return names;
}

std::vector<PlayerNameRecovery::TName>
PlayerNameRecovery::ByRecords(const TPrefs& prefs, const std::vector<HighScoreEntry>& scores,
                              const std::vector<int>& nameless, std::set<TString>& taken)
{
    // What each nameless player's record earned (above 0: a day was won), and how many
    // of them earned so much.
    std::map<int, float> earnings;
    // Counts how many nameless records share each earnings value; the assignment inside stores a
    // player's earnings and counts it in one step.
    std::map<float, int> earned;
    for (const int n : nameless) {
        const float earning = EarningsOf(prefs, n);
        // Zero, negative, infinite and NaN earnings are skipped: they prove no won day and cannot
        // be matched against a score.
        if (earning > 0.0f && std::isfinite(earning))
            ++earned[earnings[n] = earning];
    }
    std::vector<TName> names;
    for (const auto& [n, earning] : earnings) {
        // A shared value proves nothing: if players 2 and 5 both earned 120.5, earned[120.5] is 2
        // and neither is named by its record.
        const TString name = earned[earning] == 1 ? ByRecord(scores, earning) : TString();
        // insert fails when the name is already a player's or already given, and then the player
        // is left for the later steps.
        if (name.Length() > 0 && taken.insert(name).second)
            names.push_back({n, name, true, "the high score its record earned"});
    }
    return names;
}

std::vector<int> PlayerNameRecovery::Nameless(const TPrefs& prefs)
{
    std::vector<int> nameless;
    for (int n = 0; n < prefs.GetUserCount(); ++n)
        if (prefs.GetString(PlayerFileKeys::kName, "", n).Length() == 0 && HasAnyValue(prefs, n))
            nameless.push_back(n);
    return nameless;
}

TString PlayerNameRecovery::ByRecord(const std::vector<HighScoreEntry>& scores, float earnings)
{
    const auto same = [&](const HighScoreEntry& entry) { return entry.GetScore() == earnings; };
    // The score must match exactly one entry; two entries with the same score leave it unclear
    // which name is meant.
    if (std::count_if(scores.begin(), scores.end(), same) != 1)
        return TString();
    const TString name =
        PlayerName::Clean(std::find_if(scores.begin(), scores.end(), same)->GetName());
    // A longer name may be a cut one, so it is rejected rather than given back shortened.
    return name.Length() <= kWholeScoreName ? name : TString();
}

bool PlayerNameRecovery::MayMissAPlayer(const TPrefs& prefs, const std::vector<TItem>& lost)
{
    // Any loss that can have taken a player, later players or chunks with no known place counts as
    // a possible missing player.
    const bool told = std::any_of(lost.begin(), lost.end(), [](const TItem& item) {
        return item.kind == TKind::kEverything || item.kind == TKind::kPlayer ||
               item.kind == TKind::kLaterPlayers || item.kind == TKind::kLeftOut ||
               item.kind == TKind::kUnplaced;
    });
    if (told)
        return true;
    // A player the damage left without any value is no proof of anything either.
    for (int n = 0; n < prefs.GetUserCount(); ++n)
        if (!HasAnyValue(prefs, n))
            return true;
    return false;
}

TString PlayerNameRecovery::NewName(int n, const std::set<TString>& taken)
{
    TString name;
    // Starts at n + 1, the player's number as shown, and counts up past taken names: for n = 2
    // with "Player 3" taken, the name is "Player 4".
    for (int number = n + 1; name.Length() == 0 || taken.count(name) != 0; ++number)
        name = TString::Printf("Player %d", number);
    return name;
}

} // namespace YOLT::Core
