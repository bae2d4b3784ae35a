#include "game/core/data/PlayerFileSpans.h"

#include "game/core/data/PlayerFileKeys.h"

#include <algorithm>
#include <tuple>

namespace YOLT::Core {

namespace {

using TLoss = PlayerFileSpans::TLoss;
using TLossKind = TLoss::TKind;

// Past this many missing chunks, their fit is not weighed: every candidate may have been.
constexpr size_t kMostWeighed = 1024;
// A player after the last one read takes at least its "USER" chunk and its name's.
constexpr size_t kLeastPlayerChunks = 2;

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

size_t Bits(uint32_t set)
{
    size_t count = 0;
    for (; set != 0; set &= set - 1)
        ++count;
    return count;
}

} // namespace

struct PlayerFileSpans::TCandidates
{
    std::vector<TString> keys;
    // Bits of keys: those surely held, and groups held together or not at all.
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

PlayerFileSpans::THeld PlayerFileSpans::KeysHeld(const TPrefs& prefs, const TLoss& span) const
{
    const TCandidates candidates = Candidates(prefs, span.user, &span);
    const TWays ways = Ways(candidates, &span);
    if (ways.empty()) {
        // Nothing fits (damage the reader could not tell apart): the surely held only.
        return HeldBy(candidates, uint32_t((uint64_t(1) << candidates.keys.size()) - 1),
                      candidates.forced);
    }
    uint32_t some = 0;
    uint32_t every = ~0u;
    for (const auto& [count, held] : ways) {
        some |= held.first;
        every &= held.second;
    }
    return HeldBy(candidates, some, every);
}

PlayerFileSpans::TMissing PlayerFileSpans::Missing(const TPrefs& prefs, size_t count,
                                                   bool anySection) const
{
    std::vector<int> owners = {PlayerFileKeys::kShared};
    for (int user = 0; user < prefs.GetUserCount(); ++user)
        owners.push_back(user);
    std::vector<TCandidates> candidates;
    std::vector<TWays> ways;
    for (const int user : owners) {
        candidates.push_back(Candidates(prefs, user, nullptr));
        ways.push_back(Ways(candidates.back(), nullptr));
    }
    TMissing missing;
    // Unknown, or not weighed: whatever may have been, perhaps.
    auto perhaps = [&] {
        for (size_t o = 0; o < owners.size(); ++o)
            missing.users[owners[o]] = HeldBy(candidates[o], ~0u, 0);
        missing.laterPlayers = count != 1;
        return missing;
    };
    if (count == 0 || count > kMostWeighed || anySection)
        return perhaps();
    // reach[o][t]: owners before o (and players after the last) can hold t chunks;
    // after[o][t]: owners from o on can.
    const size_t n = owners.size();
    std::vector<std::vector<bool>> reach(n + 1, std::vector<bool>(count + 1, false));
    std::vector<std::vector<bool>> after(n + 1, std::vector<bool>(count + 1, false));
    for (size_t t = 0; t <= count; ++t)
        reach[0][t] = t == 0 || t >= kLeastPlayerChunks;
    after[n][0] = true;
    for (size_t o = 0; o < n; ++o)
        for (size_t t = 0; t <= count; ++t)
            for (const auto& [c, held] : ways[o])
                if (reach[o][t] && t + c <= count)
                    reach[o + 1][t + c] = true;
    for (size_t o = n; o-- > 0;)
        for (size_t t = 0; t <= count; ++t)
            for (const auto& [c, held] : ways[o])
                if (after[o + 1][t] && t + c <= count)
                    after[o][t + c] = true;
    if (!reach[n][count]) {
        // No way fits (a key missing that no damage took, say): perhaps, all of it.
        return perhaps();
    }
    for (size_t o = 0; o < n; ++o) {
        uint32_t some = 0;
        uint32_t every = ~0u;
        for (const auto& [c, held] : ways[o]) {
            bool fits = false;
            for (size_t t = 0; t + c <= count && !fits; ++t)
                fits = reach[o][t] && after[o + 1][count - c - t];
            if (!fits)
                continue;
            some |= held.first;
            every &= held.second;
        }
        missing.users[owners[o]] = HeldBy(candidates[o], some, some == 0 ? 0 : every);
    }
    // Players after the last: some chunks are left over for them in some way.
    for (size_t t = kLeastPlayerChunks; t <= count && !missing.laterPlayers; ++t)
        missing.laterPlayers = after[0][count - t];
    return missing;
}

bool PlayerFileSpans::TakenElsewhere(int user, const TString& key, const TLoss* span) const
{
    const auto takers = mTakers.find({user, key});
    const int count = takers == mTakers.end() ? 0 : takers->second;
    return count > (span != nullptr && MayHaveTaken(*span, key) ? 1 : 0);
}

PlayerFileSpans::TCandidates PlayerFileSpans::Candidates(const TPrefs& prefs, int user,
                                                         const TLoss* span) const
{
    TCandidates candidates;
    auto mayHold = [&](const TString& key) {
        return span != nullptr ? MayHaveTaken(*span, key) : !TakenElsewhere(user, key, nullptr);
    };
    for (const TString& key : PlayerFileKeys::KeysOf(user)) {
        if (!mayHold(key) || PlayerFileKeys::IsStored(prefs, key, user))
            continue;
        // A partner missing where no damage could have taken it: the group never was.
        const std::vector<TString> group = PlayerFileKeys::GroupOf(key);
        const bool neverStored = std::any_of(group.begin(), group.end(), [&](const TString& g) {
            return !PlayerFileKeys::IsStored(prefs, g, user) && !mayHold(g) &&
                   !TakenElsewhere(user, g, span);
        });
        if (!neverStored)
            candidates.keys.push_back(key);
    }
    auto bit = [&](const TString& key) -> uint32_t {
        const auto at = std::find(candidates.keys.begin(), candidates.keys.end(), key);
        return at == candidates.keys.end() ? 0 : 1u << (at - candidates.keys.begin());
    };
    for (const TString& key : candidates.keys) {
        if (TakenElsewhere(user, key, span))
            continue;
        // A name, or a partner of one still stored, that only this loss can have held.
        bool partnerStored = false;
        uint32_t group = 0;
        bool onlyHere = true;
        for (const TString& g : PlayerFileKeys::GroupOf(key)) {
            partnerStored = partnerStored || PlayerFileKeys::IsStored(prefs, g, user);
            group |= bit(g);
            onlyHere = onlyHere && (bit(g) != 0 || PlayerFileKeys::IsStored(prefs, g, user)) &&
                       !TakenElsewhere(user, g, span);
        }
        if (PlayerFileKeys::IsAlwaysStored(key) || (partnerStored && onlyHere))
            candidates.forced |= bit(key);
        // Partners only this loss can have held (none of them read): together or not at all.
        if (onlyHere && !partnerStored && (group & (group - 1)) != 0)
            candidates.tied.push_back(group);
    }
    // The reader names the chunk a span began with when its key could be read, and the
    // span's size counts it.
    if (span != nullptr && mNamed.count({user, span->after, span->size}) != 0 &&
        !PlayerFileKeys::IsStored(prefs, span->after, user))
        candidates.first = PlayerFileKeys::ChunkBytes(span->after, span->owned);
    return candidates;
}

PlayerFileSpans::TWays PlayerFileSpans::Ways(const TCandidates& candidates, const TLoss* span)
{
    const bool bySize = span != nullptr && span->sizeExact && span->size > 0;
    TWays ways;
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
        const size_t chunks = Bits(held);
        if (span != nullptr &&
            ((span->atLeastOne && held == 0) || (span->chunks > 0 && chunks != span->chunks)))
            continue;
        if (bySize) {
            size_t least = candidates.first.least;
            size_t most = candidates.first.most;
            for (size_t k = 0; k < candidates.keys.size(); ++k) {
                if ((held & (1u << k)) == 0)
                    continue;
                const PlayerFileKeys::TChunkBytes bytes =
                    PlayerFileKeys::ChunkBytes(candidates.keys[k], span->owned);
                least += bytes.least;
                most += bytes.most;
            }
            if (span->size < least || span->size > most)
                continue;
        }
        const auto [way, made] = ways.try_emplace(chunks, held, held);
        if (!made) {
            way->second.first |= held;
            way->second.second &= held;
        }
    }
    return ways;
}

PlayerFileSpans::THeld PlayerFileSpans::HeldBy(const TCandidates& candidates, uint32_t some,
                                               uint32_t every)
{
    THeld held;
    for (size_t k = 0; k < candidates.keys.size(); ++k) {
        if ((every & (1u << k)) != 0)
            held.sure.insert(candidates.keys[k]);
        else if ((some & (1u << k)) != 0)
            held.maybe.insert(candidates.keys[k]);
    }
    return held;
}

} // namespace YOLT::Core
