#include "game/core/data/PlayerFileSpans.h"

#include "game/core/data/PlayerFileKeys.h"

#include <algorithm>
#include <cstdint>

namespace YOLT::Core {

namespace {

using TLoss = PlayerFileSpans::TLoss;
using TLossKind = TLoss::TKind;

constexpr size_t kChunkStep = 8;

// Whether key sorts strictly between the loss's bounds ("" bounds nothing).
bool InBounds(const TLoss& loss, const TString& key)
{
    return (loss.after.Length() == 0 || loss.after < key) &&
           (loss.before.Length() == 0 || key < loss.before);
}

// Whether loss may have taken its user's value under key.
bool MayHaveTaken(const TLoss& loss, const TString& key)
{
    if (loss.kind == TLossKind::kValue)
        return loss.key == key;
    return loss.kind == TLossKind::kValues && InBounds(loss, key);
}

} // namespace

struct PlayerFileSpans::TCandidates
{
    std::vector<TString> keys;
    // Bits of keys: those the span surely held, and groups held together or not at all.
    uint32_t forced = 0;
    std::vector<uint32_t> tied;
    // A chunk the span began with whose key could still be read (lost by name).
    PlayerFileKeys::TChunkBytes first;
};

PlayerFileSpans::PlayerFileSpans(const std::vector<const TLoss*>& losses)
{
    for (const TLoss* loss : losses) {
        for (const TString& key : PlayerFileKeys::KeysOf(loss->user))
            if (MayHaveTaken(*loss, key))
                ++mTakers[{loss->user, key}];
        if (loss->kind == TLossKind::kValue)
            mNamed.insert({loss->user, loss->key, loss->size});
    }
}

std::set<TString> PlayerFileSpans::KeysHeld(const TPrefs& prefs, const TLoss& span) const
{
    const TCandidates candidates = Candidates(prefs, span);
    if (span.size > 0) {
        if (std::optional<std::set<TString>> fit = KeysThatFit(candidates, span.size))
            return *fit;
    }
    return std::set<TString>(candidates.keys.begin(), candidates.keys.end());
}

bool PlayerFileSpans::TakenElsewhere(const TLoss& span, const TString& key) const
{
    const auto takers = mTakers.find({span.user, key});
    const int count = takers == mTakers.end() ? 0 : takers->second;
    return count > (MayHaveTaken(span, key) ? 1 : 0);
}

PlayerFileSpans::TCandidates PlayerFileSpans::Candidates(const TPrefs& prefs,
                                                         const TLoss& span) const
{
    const int user = span.user;
    TCandidates candidates;
    for (const TString& key : PlayerFileKeys::KeysOf(user)) {
        if (!InBounds(span, key) || PlayerFileKeys::IsStored(prefs, key, user))
            continue;
        // A partner missing where no damage could have taken it: the group never was.
        const std::vector<TString> group = PlayerFileKeys::GroupOf(key);
        const bool neverStored = std::any_of(group.begin(), group.end(), [&](const TString& g) {
            return !PlayerFileKeys::IsStored(prefs, g, user) && !MayHaveTaken(span, g) &&
                   !TakenElsewhere(span, g);
        });
        if (!neverStored)
            candidates.keys.push_back(key);
    }
    auto bit = [&](const TString& key) -> uint32_t {
        const auto at = std::find(candidates.keys.begin(), candidates.keys.end(), key);
        return at == candidates.keys.end() ? 0 : 1u << (at - candidates.keys.begin());
    };
    for (const TString& key : candidates.keys) {
        if (TakenElsewhere(span, key))
            continue;
        if (PlayerFileKeys::IsAlwaysStored(key))
            candidates.forced |= bit(key);
        // Partners only this span can have held (none of them read): together or not at all.
        uint32_t group = 0;
        bool onlyHere = true;
        for (const TString& g : PlayerFileKeys::GroupOf(key)) {
            group |= bit(g);
            onlyHere = onlyHere && bit(g) != 0 && !TakenElsewhere(span, g);
        }
        if (onlyHere && (group & (group - 1)) != 0)
            candidates.tied.push_back(group);
    }
    // The reader names the chunk a span began with when its key could be read, and the
    // span's size counts it.
    if (mNamed.count({user, span.after, span.size}) != 0 &&
        !PlayerFileKeys::IsStored(prefs, span.after, user))
        candidates.first = PlayerFileKeys::ChunkBytes(span.after);
    return candidates;
}

std::optional<std::set<TString>> PlayerFileSpans::KeysThatFit(const TCandidates& candidates,
                                                              size_t size)
{
    if (size % kChunkStep != 0)
        return std::nullopt;
    std::optional<std::set<TString>> fit;
    const uint32_t sets = 1u << candidates.keys.size();
    for (uint32_t held = 0; held < sets; ++held) {
        if ((held & candidates.forced) != candidates.forced)
            continue;
        const bool split =
            std::any_of(candidates.tied.begin(), candidates.tied.end(), [&](uint32_t group) {
                return (held & group) != 0 && (held & group) != group;
            });
        if (split)
            continue;
        size_t least = candidates.first.least;
        size_t most = candidates.first.most;
        for (size_t k = 0; k < candidates.keys.size(); ++k) {
            if ((held & (1u << k)) == 0)
                continue;
            const PlayerFileKeys::TChunkBytes bytes =
                PlayerFileKeys::ChunkBytes(candidates.keys[k]);
            least += bytes.least;
            most += bytes.most;
        }
        if (size < least || size > most)
            continue;
        if (!fit)
            fit.emplace();
        for (size_t k = 0; k < candidates.keys.size(); ++k)
            if ((held & (1u << k)) != 0)
                fit->insert(candidates.keys[k]);
    }
    return fit;
}

} // namespace YOLT::Core
