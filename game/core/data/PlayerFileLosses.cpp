#include "game/core/data/PlayerFileLosses.h"

#include "engine/foundation/prefs/TPrefs.h"
#include "engine/foundation/xml/TStringTable.h"
#include "game/core/data/PlayerFileKeys.h"
#include "game/core/data/PlayerFileSpans.h"
#include "game/core/data/PlayerName.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace YOLT::Core {

namespace {

using TItem = PlayerFileLosses::TItem;
using TKind = TItem::TKind;
using TLoss = TPrefs::TLoss;
using TLossKind = TLoss::TKind;

constexpr int kShared = PlayerFileKeys::kShared;

TString NameOf(const TPrefs& prefs, int user)
{
    return user == kShared ? TString() : prefs.GetString(PlayerFileKeys::kName, "", user);
}

TItem ItemOf(TKind kind, int user = kShared)
{
    TItem item;
    item.kind = kind;
    item.user = user;
    return item;
}

// The losses of the section the game reads.
struct TSectionLosses
{
    // Nothing of the section could be read.
    bool everything = false;
    std::vector<const TLoss*> losses;
    // Chunks the end marker counts and the file does not hold: how many (0 with unknown
    // set: one or more), and whether they may be another section's.
    size_t missing = 0;
    bool unknownMissing = false;
    bool anySection = false;
};

TSectionLosses LossesOfSection(const TPrefs& prefs)
{
    const TString section = prefs.GetInstallKey();
    TSectionLosses found;
    for (const TLoss& loss : prefs.GetLosses()) {
        // Sections are written in key order: reading that ended in an earlier one never
        // came to this one.
        const bool endedBefore =
            loss.kind == TLossKind::kLater && loss.laterSections && loss.section < section;
        // Missing chunks of a file of several sections may be any section's.
        const bool anywhere = loss.kind == TLossKind::kUnplaced && loss.section.Length() == 0;
        if (loss.kind == TLossKind::kFile || endedBefore) {
            found.everything = true;
        } else if (loss.kind == TLossKind::kUnplaced && (anywhere || loss.section == section)) {
            found.missing += loss.count;
            found.unknownMissing = found.unknownMissing || loss.count == 0;
            found.anySection = found.anySection || anywhere;
        } else if (loss.section == section) {
            found.losses.push_back(&loss);
        }
    }
    return found;
}

// The keys the losses took, per user: surely, and perhaps.
struct TLostKeys
{
    std::map<int, std::set<TString>> sure;
    std::map<int, std::set<TString>> maybe;
    // Users who lost a value of which nothing tells the key.
    std::set<int> someValue;
    // Players after the last one read may be among what is missing.
    bool laterPlayers = false;
    // Missing chunks none of the game's values can have been.
    size_t unplaced = 0;

    void Add(int user, const PlayerFileSpans::THeld& held)
    {
        if (!held.sure.empty())
            sure[user].insert(held.sure.begin(), held.sure.end());
        if (!held.maybe.empty())
            maybe[user].insert(held.maybe.begin(), held.maybe.end());
    }
};

TLostKeys LostKeys(const TPrefs& prefs, const TSectionLosses& found)
{
    TLostKeys lost;
    const PlayerFileSpans spans(found.losses);
    for (const TLoss* loss : found.losses) {
        // A value read whole elsewhere (a copy, or one that carries its owner) lost nothing.
        if (loss->kind == TLossKind::kValue &&
            !PlayerFileKeys::IsStored(prefs, loss->key, loss->user))
            lost.sure[loss->user].insert(loss->key);
        if (loss->kind != TLossKind::kValues)
            continue;
        const PlayerFileSpans::THeld held = spans.KeysHeld(prefs, *loss);
        lost.Add(loss->user, held);
        if (held.sure.empty() && held.maybe.empty() && loss->atLeastOne)
            lost.someValue.insert(loss->user);
    }
    if (found.missing > 0 || found.unknownMissing) {
        const PlayerFileSpans::TMissing missing =
            spans.Missing(prefs, found.unknownMissing ? 0 : found.missing, found.anySection);
        bool any = missing.laterPlayers;
        for (const auto& [user, held] : missing.users) {
            lost.Add(user, held);
            any = any || !held.sure.empty() || !held.maybe.empty();
        }
        lost.laterPlayers = missing.laterPlayers;
        lost.unplaced = any ? 0 : found.missing;
    }
    // What is surely lost is not perhaps lost too.
    for (auto& [user, keys] : lost.maybe)
        for (const TString& key : lost.sure[user])
            keys.erase(key);
    return lost;
}

// A player the losses surely left without any of the game's values.
bool LostWhole(const TPrefs& prefs, int user, const std::set<TString>& keys)
{
    const auto& all = PlayerFileKeys::PlayerKeys();
    return user != kShared && std::all_of(all.begin(), all.end(), [&](const TString& key) {
               return keys.count(key) != 0 || !PlayerFileKeys::IsStored(prefs, key, user);
           });
}

bool AllHighScores(const std::set<TString>& keys)
{
    for (int rank = 0; rank < PlayerFileKeys::kHighScoreCount; ++rank)
        if (keys.count(PlayerFileKeys::HighScoreKey(rank)) == 0)
            return false;
    return true;
}

// The items of one user's keys, surely or perhaps lost.
void AddKeyItems(const TPrefs& prefs, int user, const std::set<TString>& keys, bool maybe,
                 std::vector<TItem>& items)
{
    const bool scores = user == kShared && AllHighScores(keys);
    if (scores) {
        TItem table = ItemOf(TKind::kHighScores);
        table.maybe = maybe;
        items.push_back(table);
    }
    for (const TString& key : keys) {
        if (scores && PlayerFileKeys::HighScoreRank(key) >= 0)
            continue;
        TItem value = ItemOf(TKind::kValue, user);
        value.key = key;
        value.name = NameOf(prefs, user);
        value.maybe = maybe;
        items.push_back(value);
    }
}

std::vector<TItem> ValueItems(const TPrefs& prefs, const TLostKeys& lost)
{
    std::vector<TItem> items;
    std::set<int> whole;
    for (const auto& [user, keys] : lost.sure) {
        if (LostWhole(prefs, user, keys)) {
            items.push_back(ItemOf(TKind::kPlayer, user));
            whole.insert(user);
            continue;
        }
        AddKeyItems(prefs, user, keys, false, items);
    }
    for (const auto& [user, keys] : lost.maybe)
        if (whole.count(user) == 0)
            AddKeyItems(prefs, user, keys, true, items);
    for (const int user : lost.someValue) {
        if (lost.sure.count(user) != 0 || lost.maybe.count(user) != 0)
            continue;
        TItem value = ItemOf(TKind::kSomeValue, user);
        value.name = NameOf(prefs, user);
        items.push_back(value);
    }
    return items;
}

// The players left out who are none of the players read (readNames: their names), by the
// names their values show, each once. (A player read under its name has its own values;
// what of them is missing is named as its values.) A loss may show a value of every
// chunk of a large damaged file: each is looked up once, never compared with every
// player read.
void AddLeftOut(const std::set<TString>& readNames, const TLoss& loss, std::vector<TItem>& items,
                std::set<TString>& named)
{
    const TString nameKey(PlayerFileKeys::kName);
    for (const auto& [key, value] : loss.shown) {
        if (key != nameKey)
            continue;
        const auto end = std::find(value.begin(), value.end(), 0);
        TItem shown = ItemOf(TKind::kLeftOut);
        shown.name = PlayerName::Clean(
            TString(reinterpret_cast<const char*>(value.data()), int(end - value.begin())));
        if (shown.name.Length() > 0 && readNames.count(shown.name) == 0 &&
            named.insert(shown.name).second)
            items.push_back(shown);
    }
}

// What the losses took beyond values: the players after the first place reading ended,
// or after the last player read when what is missing may have held some (one item), the
// missing chunks none of the game's values can have been (one item, all counted), the
// players left out.
std::vector<TItem> OtherItems(const TPrefs& prefs, const std::vector<const TLoss*>& losses,
                              const TLostKeys& lost)
{
    std::vector<TItem> items;
    std::vector<TItem> leftOut;
    std::set<TString> named;
    std::set<TString> readNames;
    for (int user = 0; user < prefs.GetUserCount(); ++user)
        readNames.insert(NameOf(prefs, user));
    std::optional<int> laterThan;
    for (const TLoss* loss : losses) {
        if (loss->kind == TLossKind::kLater && (!laterThan || loss->user < *laterThan))
            laterThan = loss->user;
        AddLeftOut(readNames, *loss, leftOut, named);
    }
    const bool afterLast = !laterThan && lost.laterPlayers;
    if (afterLast)
        laterThan = prefs.GetUserCount() - 1;
    if (laterThan) {
        TItem later = ItemOf(TKind::kLaterPlayers, *laterThan);
        later.name = NameOf(prefs, *laterThan);
        later.maybe = afterLast;
        items.push_back(later);
    }
    if (lost.unplaced > 0) {
        TItem some = ItemOf(TKind::kUnplaced);
        some.count = lost.unplaced;
        items.push_back(some);
    }
    items.insert(items.end(), leftOut.begin(), leftOut.end());
    return items;
}

// ---- the words ----

// A string-table label and its arguments.
struct TPhrase
{
    TString label;
    std::vector<TString> arguments;
};

TString Number(size_t n)
{
    return TString::Printf("%zu", n);
}

TPhrase PlayerPhrase(const TItem& item)
{
    const TString number = Number(size_t(item.user + 1));
    if (item.name.Length() > 0)
        return {"playerfile_player", {number, item.name}};
    return {"playerfile_player_unnamed", {number}};
}

// A lost value under its key; the key is always among the arguments, for the log.
TPhrase ValuePhrase(const TItem& item, const TString& player)
{
    const TString prefix = "playerfile_lost_";
    if (item.user == kShared) {
        const int rank = PlayerFileKeys::HighScoreRank(item.key);
        if (rank >= 0)
            return {prefix + "highscore", {Number(size_t(rank + 1)), item.key}};
        if (PlayerFileKeys::IsKeyOf(item.key, kShared))
            return {prefix + item.key, {item.key}};
        return {prefix + "shared_key", {item.key}};
    }
    if (item.givenName.Length() > 0)
        return {prefix + "name_given", {player, item.key, item.givenName}};
    if (PlayerFileKeys::IsKeyOf(item.key, item.user))
        return {prefix + item.key, {player, item.key}};
    return {prefix + "key", {item.key, player}};
}

// The one translator of the kinds of loss: player is the words of the item's player.
TPhrase Phrase(const TItem& item, const TString& player)
{
    const bool shared = item.user == kShared;
    switch (item.kind) {
    case TKind::kEverything:
        return {"playerfile_lost_everything", {}};
    case TKind::kPlayer:
        return {"playerfile_lost_player", {player}};
    case TKind::kValue:
        return ValuePhrase(item, player);
    case TKind::kSomeValue:
        return shared ? TPhrase{"playerfile_lost_shared_value", {}}
                      : TPhrase{"playerfile_lost_value", {player}};
    case TKind::kHighScores:
        return {"playerfile_lost_highscores", {}};
    case TKind::kLaterPlayers:
        if (shared)
            return item.maybe ? TPhrase{"playerfile_lost_any_player", {}}
                              : TPhrase{"playerfile_lost_every_player", {}};
        return {"playerfile_lost_later_players", {player}};
    case TKind::kLeftOut:
        return {"playerfile_lost_left_out", {item.name}};
    case TKind::kUnplaced:
        return item.count == 1 ? TPhrase{"playerfile_lost_unplaced_one", {}}
                               : TPhrase{"playerfile_lost_unplaced", {Number(item.count)}};
    }
    return {};
}

// An item the file does not prove lost: "..., if there was one".
TPhrase MaybePhrase(const TItem& item, const TString& words)
{
    const bool several = item.kind == TKind::kHighScores;
    return {several ? "playerfile_lost_if_any" : "playerfile_lost_if_one", {words}};
}

// The log's words for the same phrases: the keys as stored, the shared values as such.
const TStringTable& LogVocabulary()
{
    static const TStringTable table = [] {
        std::vector<std::pair<std::string, std::string>> rows = {
            {"playerfile_player", "player %1% (\"%2%\")"},
            {"playerfile_player_unnamed", "player %1%"},
            {"playerfile_lost_everything", "the whole file"},
            {"playerfile_lost_player", "every value of %1%"},
            {"playerfile_lost_value", "a value of %1% whose key cannot be told"},
            {"playerfile_lost_shared_value",
             "a value of the shared values whose key cannot be told"},
            {"playerfile_lost_highscores", "the high scores"},
            {"playerfile_lost_highscore", "\"%2%\" of the shared values"},
            {"playerfile_lost_shared_key", "\"%1%\" of the shared values"},
            {"playerfile_lost_every_player", "every player"},
            {"playerfile_lost_later_players", "any player after %1%"},
            {"playerfile_lost_left_out",
             "the values of \"%1%\", left out: whose they are cannot be told"},
            {"playerfile_lost_unplaced", "%1% values, which cannot be told"},
            {"playerfile_lost_unplaced_one", "1 value, which cannot be told"},
            {"playerfile_lost_any_player", "any player, if there were any"},
            {"playerfile_lost_if_one", "%1%, if there was one"},
            {"playerfile_lost_if_any", "%1%, if there were any"},
            {"playerfile_lost_name_given", "\"%2%\" of %1%, now called \"%3%\""},
            {"playerfile_lost_key", "\"%1%\" of %2%"},
        };
        for (const TString& key : PlayerFileKeys::PlayerKeys())
            rows.emplace_back(std::string("playerfile_lost_") + key.CStr(), "\"%2%\" of %1%");
        for (const TString& key : PlayerFileKeys::SharedKeys())
            rows.emplace_back(std::string("playerfile_lost_") + key.CStr(),
                              "\"%1%\" of the shared values");
        std::string sheet;
        for (const auto& [label, text] : rows)
            sheet += "<Row><Cell><Data>" + label + "</Data></Cell><Cell><Data>" + text +
                     "</Data></Cell></Row>";
        TStringTable words;
        words.LoadOwnText(sheet.data(), sheet.size(), "the player file's log words");
        return words;
    }();
    return table;
}

} // namespace

std::vector<TItem> PlayerFileLosses::Find(const TPrefs& prefs)
{
    const TSectionLosses found = LossesOfSection(prefs);
    if (found.everything)
        return {TItem()};
    const TLostKeys lost = LostKeys(prefs, found);
    std::vector<TItem> items = ValueItems(prefs, lost);
    const std::vector<TItem> others = OtherItems(prefs, found.losses, lost);
    items.insert(items.end(), others.begin(), others.end());
    return items;
}

void PlayerFileLosses::TellNewNames(std::vector<TItem>& lost,
                                    const std::map<int, TString>& newNames)
{
    std::set<int> told;
    for (TItem& item : lost) {
        const auto given = newNames.find(item.user);
        if (item.kind != TKind::kValue || item.key != TString(PlayerFileKeys::kName) ||
            given == newNames.end())
            continue;
        item.givenName = given->second;
        told.insert(item.user);
    }
    for (const auto& [user, name] : newNames) {
        if (told.count(user) != 0)
            continue;
        TItem item = ItemOf(TKind::kValue, user);
        item.key = PlayerFileKeys::kName;
        item.givenName = name;
        lost.push_back(item);
    }
}

TString PlayerFileLosses::Words(const TItem& item, const TLocalText& text)
{
    const TPhrase player = PlayerPhrase(item);
    const TPhrase phrase = Phrase(item, text(player.label, player.arguments));
    const TString words = text(phrase.label, phrase.arguments);
    if (!item.maybe || item.kind == TKind::kLaterPlayers)
        return words;
    const TPhrase maybe = MaybePhrase(item, words);
    return text(maybe.label, maybe.arguments);
}

TString PlayerFileLosses::LogWords(const TItem& item)
{
    return Words(item, [](const TString& label, const std::vector<TString>& arguments) {
        return LogVocabulary().Substitute(label, int(arguments.size()), arguments.data());
    });
}

} // namespace YOLT::Core
