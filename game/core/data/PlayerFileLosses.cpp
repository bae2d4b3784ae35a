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
using TLostKeys = std::map<int, std::set<TString>>;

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
};

TSectionLosses LossesOfSection(const TPrefs& prefs)
{
    const TString section = prefs.GetInstallKey();
    TSectionLosses found;
    for (const TLoss& loss : prefs.GetLosses()) {
        // Sections are written in key order: reading that ended in an earlier one never
        // came to this one.
        const bool endedBefore = loss.kind == TLossKind::kLater && loss.section < section;
        if (loss.kind == TLossKind::kFile || endedBefore)
            found.everything = true;
        else if (loss.section == section)
            found.losses.push_back(&loss);
    }
    return found;
}

// The keys the losses took, per user; the users who lost a value of which nothing tells
// the key go to someValue.
TLostKeys LostKeys(const TPrefs& prefs, const std::vector<const TLoss*>& losses,
                   std::set<int>& someValue)
{
    TLostKeys lost;
    const PlayerFileSpans spans(losses);
    for (const TLoss* loss : losses) {
        if (loss->kind == TLossKind::kValue)
            lost[loss->user].insert(loss->key);
        if (loss->kind != TLossKind::kValues)
            continue;
        const std::set<TString> held = spans.KeysHeld(prefs, *loss);
        if (!held.empty())
            lost[loss->user].insert(held.begin(), held.end());
        else if (loss->atLeastOne)
            someValue.insert(loss->user);
    }
    return lost;
}

// A player the losses left without any of the game's values.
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

std::vector<TItem> ValueItems(const TPrefs& prefs, const TLostKeys& lost,
                              const std::set<int>& someValue)
{
    std::vector<TItem> items;
    for (const auto& [user, keys] : lost) {
        if (LostWhole(prefs, user, keys)) {
            items.push_back(ItemOf(TKind::kPlayer, user));
            continue;
        }
        const bool scores = user == kShared && AllHighScores(keys);
        if (scores)
            items.push_back(ItemOf(TKind::kHighScores));
        for (const TString& key : keys) {
            if (scores && PlayerFileKeys::HighScoreRank(key) >= 0)
                continue;
            TItem value = ItemOf(TKind::kValue, user);
            value.key = key;
            value.name = NameOf(prefs, user);
            items.push_back(value);
        }
    }
    for (const int user : someValue) {
        if (lost.count(user) != 0)
            continue;
        TItem value = ItemOf(TKind::kSomeValue, user);
        value.name = NameOf(prefs, user);
        items.push_back(value);
    }
    return items;
}

// The players left out, by the names their values show, each once.
void AddLeftOut(const TLoss& loss, std::vector<TItem>& items, std::set<TString>& named)
{
    for (const auto& [key, value] : loss.shown) {
        if (key != TString(PlayerFileKeys::kName))
            continue;
        const auto end = std::find(value.begin(), value.end(), 0);
        TItem shown = ItemOf(TKind::kLeftOut);
        shown.name = PlayerName::Clean(
            TString(reinterpret_cast<const char*>(value.data()), int(end - value.begin())));
        if (shown.name.Length() > 0 && named.insert(shown.name).second)
            items.push_back(shown);
    }
}

// What the losses took beyond values: the players after the first place reading ended
// (one item), the chunks that cannot be told (one item, all counted), the players left out.
std::vector<TItem> OtherItems(const TPrefs& prefs, const std::vector<const TLoss*>& losses)
{
    std::vector<TItem> items;
    std::vector<TItem> leftOut;
    std::set<TString> named;
    size_t unplaced = 0;
    std::optional<int> laterThan;
    for (const TLoss* loss : losses) {
        if (loss->kind == TLossKind::kLater && (!laterThan || loss->user < *laterThan))
            laterThan = loss->user;
        if (loss->kind == TLossKind::kUnplaced)
            unplaced += loss->count;
        AddLeftOut(*loss, leftOut, named);
    }
    if (laterThan) {
        TItem later = ItemOf(TKind::kLaterPlayers, *laterThan);
        later.name = NameOf(prefs, *laterThan);
        items.push_back(later);
    }
    if (unplaced > 0) {
        TItem some = ItemOf(TKind::kUnplaced);
        some.count = unplaced;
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
        return shared ? TPhrase{"playerfile_lost_every_player", {}}
                      : TPhrase{"playerfile_lost_later_players", {player}};
    case TKind::kLeftOut:
        return {"playerfile_lost_left_out", {item.name}};
    case TKind::kUnplaced:
        return {"playerfile_lost_unplaced", {Number(item.count)}};
    }
    return {};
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
        words.LoadText(sheet.data(), sheet.size(), "the player file's log words");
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
    std::set<int> someValue;
    const TLostKeys lost = LostKeys(prefs, found.losses, someValue);
    std::vector<TItem> items = ValueItems(prefs, lost, someValue);
    const std::vector<TItem> others = OtherItems(prefs, found.losses);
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
    return text(phrase.label, phrase.arguments);
}

TString PlayerFileLosses::LogWords(const TItem& item)
{
    return Words(item, [](const TString& label, const std::vector<TString>& arguments) {
        return LogVocabulary().Substitute(label, int(arguments.size()), arguments.data());
    });
}

} // namespace YOLT::Core
