#include "game/core/data/PlayerFileLosses.h"

#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/PlayerName.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace YOLT::Core {

namespace {

using TItem = PlayerFileLosses::TItem;
using TKind = TItem::TKind;
using TLossKind = TPrefs::TLoss::TKind;

constexpr int kShared = -1;
// The least a progress record's chunk takes in the file, a few bytes taken out.
constexpr size_t kRecordChunk = GameUserData::kRecordSize;

bool Has(const TPrefs& prefs, const TString& key, int user)
{
    return prefs.GetBinary(key, nullptr, 0, user) >= 0;
}

// The key the game always writes with key ("name" and "firsttime" for a new player, the
// two volumes), or "".
TString Partner(const TString& key)
{
    const std::pair<const char*, const char*> pairs[] = {{"name", "firsttime"},
                                                         {"musicvolume", "soundvolume"}};
    for (const auto& [one, other] : pairs) {
        if (key == TString(one))
            return other;
        if (key == TString(other))
            return one;
    }
    return TString();
}

// The game's keys of user whose names sort strictly between after and before ("" bounds
// nothing) and that are missing now.
std::vector<TString> MissingBetween(const TPrefs& prefs, const TPrefs::TLoss& loss,
                                    const std::set<TString>& namedLost)
{
    const int user = loss.user;
    const TString& after = loss.after;
    const TString& before = loss.before;
    std::vector<TString> missing;
    const auto& keys =
        user == kShared ? PlayerFileLosses::SharedKeys() : PlayerFileLosses::PlayerKeys();
    for (const TString& key : keys) {
        if (after.Length() > 0 && !(after < key))
            continue;
        if (before.Length() > 0 && !(key < before))
            continue;
        // A span too short for a progress record did not hold one.
        if (key == TString("userdata") && loss.size > 0 && loss.size < kRecordChunk)
            continue;
        if (Has(prefs, key, user))
            continue;
        // Keys the game always writes together: when the other one is outside the span
        // and missing, neither was ever there.
        const TString partner = Partner(key);
        const bool partnerOutside =
            partner.Length() > 0 && ((after.Length() > 0 && !(after < partner)) ||
                                     (before.Length() > 0 && !(partner < before)));
        if (partnerOutside && !Has(prefs, partner, user) && namedLost.count(partner) == 0)
            continue;
        missing.push_back(key);
    }
    return missing;
}

TString Number(int n)
{
    return TString::Printf("%d", n);
}

} // namespace

const std::vector<TString>& PlayerFileLosses::PlayerKeys()
{
    static const std::vector<TString> keys = {"firsttime", "musicvolume", "name", "soundvolume",
                                              "userdata"};
    return keys;
}

const std::vector<TString>& PlayerFileLosses::SharedKeys()
{
    static const std::vector<TString> keys = {"currentuser", "fullscreen", "hs0", "hs1",
                                              "hs2",         "hs3",        "hs4"};
    return keys;
}

std::vector<TItem> PlayerFileLosses::Find(const TPrefs& prefs)
{
    const TString section = prefs.GetInstallKey();
    std::map<int, std::set<TString>> lost;
    std::set<int> someValue;
    std::vector<TItem> items;
    bool everything = false;
    // The values lost by name first: a key's partner lost by name was there.
    for (const TPrefs::TLoss& loss : prefs.GetLosses())
        if (loss.kind == TLossKind::kValue && loss.section == section)
            lost[loss.user].insert(loss.key);
    for (const TPrefs::TLoss& loss : prefs.GetLosses()) {
        if (loss.kind == TLossKind::kFile) {
            everything = true;
            continue;
        }
        if (loss.section != section) {
            // Sections are written in key order: reading that ended in an earlier one
            // never came to this one.
            if (loss.kind == TLossKind::kLater && loss.section < section)
                everything = true;
            continue;
        }
        switch (loss.kind) {
        case TLossKind::kValues: {
            const std::vector<TString> missing = MissingBetween(prefs, loss, lost[loss.user]);
            lost[loss.user].insert(missing.begin(), missing.end());
            if (missing.empty() && loss.atLeastOne)
                someValue.insert(loss.user);
            break;
        }
        case TLossKind::kLater: {
            TItem later;
            later.kind = TKind::kLaterPlayers;
            later.user = loss.user;
            later.name = loss.user == kShared ? TString() : prefs.GetString("name", "", loss.user);
            items.push_back(later);
            break;
        }
        case TLossKind::kUnplaced: {
            TItem unplaced;
            unplaced.kind = TKind::kUnplaced;
            unplaced.count = loss.count;
            items.push_back(unplaced);
            break;
        }
        default:
            break;
        }
        for (const auto& [key, value] : loss.shown) {
            if (key != TString("name"))
                continue;
            TItem shown;
            shown.kind = TKind::kLeftOut;
            shown.name = PlayerName::Clean(
                TString(reinterpret_cast<const char*>(value.data()),
                        int(std::find(value.begin(), value.end(), 0) - value.begin())));
            if (shown.name.Length() > 0)
                items.push_back(shown);
        }
    }
    if (everything)
        return {TItem()};

    std::vector<TItem> values;
    for (const auto& entry : lost) {
        // Named, not bound: lambdas below take them.
        const int user = entry.first;
        const std::set<TString>& keys = entry.second;
        const TString name = user == kShared ? TString() : prefs.GetString("name", "", user);
        const auto& all = user == kShared ? SharedKeys() : PlayerKeys();
        const bool whole =
            user != kShared && std::all_of(all.begin(), all.end(), [&](const TString& key) {
                return keys.count(key) != 0 || !Has(prefs, key, user);
            });
        if (whole) {
            TItem player;
            player.kind = TKind::kPlayer;
            player.user = user;
            values.push_back(player);
            continue;
        }
        const bool highScores =
            user == kShared && std::all_of(all.begin() + 2, all.end(),
                                           [&](const TString& key) { return keys.count(key); });
        if (highScores) {
            TItem scores;
            scores.kind = TKind::kHighScores;
            values.push_back(scores);
        }
        for (const TString& key : keys) {
            if (highScores && std::find(all.begin() + 2, all.end(), key) != all.end())
                continue;
            TItem value;
            value.kind = TKind::kValue;
            value.user = user;
            value.key = key;
            value.name = name;
            values.push_back(value);
        }
    }
    for (const int user : someValue) {
        if (lost.count(user) != 0)
            continue;
        TItem value;
        value.kind = TKind::kSomeValue;
        value.user = user;
        value.name = user == kShared ? TString() : prefs.GetString("name", "", user);
        values.push_back(value);
    }
    values.insert(values.end(), items.begin(), items.end());
    return values;
}

TString PlayerFileLosses::Words(const TItem& item, const TLocalText& text)
{
    const TString player = item.name.Length() > 0
                               ? text("playerfile_player", {Number(item.user + 1), item.name})
                               : text("playerfile_player_unnamed", {Number(item.user + 1)});
    switch (item.kind) {
    case TKind::kEverything:
        return text("playerfile_lost_everything", {});
    case TKind::kPlayer:
        return text("playerfile_lost_player", {player});
    case TKind::kSomeValue:
        return item.user == kShared ? text("playerfile_lost_shared_value", {})
                                    : text("playerfile_lost_value", {player});
    case TKind::kHighScores:
        return text("playerfile_lost_highscores", {});
    case TKind::kLaterPlayers:
        return item.user == kShared ? text("playerfile_lost_every_player", {})
                                    : text("playerfile_lost_later_players", {player});
    case TKind::kLeftOut:
        return text("playerfile_lost_left_out", {item.name});
    case TKind::kUnplaced:
        return text("playerfile_lost_unplaced", {Number(int(item.count))});
    case TKind::kValue:
        break;
    }
    if (item.user == kShared) {
        int rank = 0;
        if (std::sscanf(item.key.CStr(), "hs%d", &rank) == 1)
            return text("playerfile_lost_highscore", {Number(rank + 1)});
        for (const char* key : {"currentuser", "fullscreen"})
            if (item.key == TString(key))
                return text(TString("playerfile_lost_") + key, {});
        return text("playerfile_lost_shared_key", {item.key});
    }
    for (const TString& key : PlayerKeys())
        if (item.key == key)
            return text(TString("playerfile_lost_") + key, {player});
    return text("playerfile_lost_key", {item.key, player});
}

} // namespace YOLT::Core
