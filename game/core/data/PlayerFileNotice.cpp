/*
 * Turns the list of losses PlayerFileLosses finds into the start-up notice and the log lines about
 * it. Text picks a sentence from the reader's file state and, only for a damaged file that lost
 * something, adds LostWords' short list and the kept file's name. TextToShow escapes the
 * person-given strings in a copy and then takes the same path. Log writes up to kLoggedItems
 * lines. Order reorders the list in place, and both the notice and the log take items from its
 * front.
 */
#include "game/core/data/PlayerFileNotice.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/graphics/text/EscapeMarkup.h"

#include <algorithm>
#include <filesystem>

namespace YOLT::Core {

TString PlayerFileNotice::Text(const TPrefs& prefs, const std::vector<TItem>& lost,
                               const TLocalText& text)
{
    // The kept file's name only: where the data folder is, the log says.
    const TString kept(std::filesystem::path(prefs.GetKeptName()).filename().string().c_str());
    // Missing, whole or stopped files give "", so no notice is shown; only kDamaged falls through
    // to the loss list.
    switch (prefs.GetFileState()) {
    case TPrefs::TFileState::kMissing:
    case TPrefs::TFileState::kWhole:
    case TPrefs::TFileState::kStopped:
        return TString();
    case TPrefs::TFileState::kFolderUnreadable:
        return text("playerfile_folder_unreadable", {prefs.GetUnreadableReason()});
    case TPrefs::TFileState::kUnreadable:
        return text("playerfile_unreadable", {prefs.GetUnreadableReason(), kept});
    case TPrefs::TFileState::kDamaged:
        break;
    }
    // A damaged file from which nothing of the game's was lost still gets a notice, naming the
    // kept copy.
    if (lost.empty())
        return text("playerfile_damaged_all_read", {kept});
    // With every player gone, "everything else was read" would say what did not happen.
    const bool everything = std::any_of(lost.begin(), lost.end(), [](const TItem& item) {
        return item.kind == TItem::TKind::kEverything;
    });
    if (everything)
        return text("playerfile_damaged_everything", {kept});
    return text("playerfile_damaged", {LostWords(lost, text), kept});
}

TString PlayerFileNotice::TextToShow(const TPrefs& prefs, const std::vector<TItem>& lost,
                                     const TLocalText& text)
{
    // The escaping works on a copy, so the caller's items keep their raw text for Log.
    std::vector<TItem> shown = lost;
    for (TItem& item : shown) {
        item.name = EscapeMarkup(item.name);
        item.givenName = EscapeMarkup(item.givenName);
        item.key = EscapeMarkup(item.key);
    }
    return Text(prefs, shown, text);
}

// With kShownItems at 3, four losses show all four (4 > 4 fails), while five show three and then
// "2 more".
TString PlayerFileNotice::LostWords(const std::vector<TItem>& lost, const TLocalText& text)
{
    // "and 1 more" would take the place of the one it counts.
    const size_t shown = lost.size() > kShownItems + 1 ? kShownItems : lost.size();
    TString words;
    auto add = [&words](const TString& more) {
        words = words.Length() == 0 ? more : words + "; " + more;
    };
    for (size_t i = 0; i < shown; ++i)
        add(PlayerFileLosses::Words(lost[i], text));
    const size_t more = lost.size() - shown;
    if (more == 0)
        return words;
    const TString count = TString::Printf("%zu", more);
    // Past kLoggedItems the log does not hold every loss. With 250 losses, three are shown, the
    // notice counts 247 more, and it says the log lists only 200.
    if (lost.size() <= kLoggedItems)
        add(text("playerfile_lost_more", {count}));
    else
        add(text("playerfile_lost_more_than_logged",
                 {count, TString::Printf("%zu", kLoggedItems)}));
    return words;
}

void PlayerFileNotice::Log(const std::vector<TItem>& lost)
{
    const size_t listed = std::min(lost.size(), kLoggedItems);
    for (size_t i = 0; i < listed; ++i)
        TraceLog("ERROR: players: the player file is damaged: lost %s",
                 PlayerFileLosses::LogWords(lost[i]).CStr());
    if (listed < lost.size())
        TraceLog("ERROR: players: the player file is damaged: lost %zu more values, not listed "
                 "(the log keeps room for what follows)",
                 lost.size() - listed);
}

void PlayerFileNotice::Order(std::vector<TItem>& lost)
{
    // A stable partition keeps each side in its first order, so the renamed players lead and the
    // rest follow as found.
    std::stable_partition(lost.begin(), lost.end(),
                          [](const TItem& item) { return item.givenName.Length() > 0; });
}

} // namespace YOLT::Core
