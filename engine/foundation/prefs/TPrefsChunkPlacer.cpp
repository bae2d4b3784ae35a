#include "engine/foundation/prefs/TPrefsChunkPlacer.h"

#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/prefs/TPrefsDamageLog.h"

#include <algorithm>
#include <utility>

namespace {

// EntryAfter's answer when whose the values after a span are cannot be told.
constexpr long kUntold = -2;
constexpr size_t kNoPiece = size_t(-1);
// What going to another section by an owner costs, per byte of its name.
constexpr size_t kSwitchWork = 4;
// Pieces placed between two looks for a stop request.
constexpr size_t kPiecesPerStopLook = 4096;

TString LoweredText(TString text)
{
    text.MakeLower();
    return text;
}

bool IsWhole(const TPrefsPiece& piece, TPrefsTag tag)
{
    return piece.damage == TPrefsDamage::kNone && piece.tag == tag;
}

// A whole user or value chunk that does not carry its owner.
bool IsUnmarked(const TPrefsPiece& piece)
{
    return (IsWhole(piece, TPrefsTag::kUser) || IsWhole(piece, TPrefsTag::kPair)) && !piece.owned;
}

} // namespace

TPrefsChunkPlacer::TPrefsChunkPlacer(const TPrefsScan& scan, size_t fileSize,
                                     const TString& installKey, TPrefsSections& sections,
                                     TPrefsLossList& losses, TWorkAccount& account,
                                     TPrefsDamageLog& log)
    : mScan(scan), mSize(fileSize), mInstallKey(LoweredText(installKey)), mSections(sections),
      mLosses(losses), mAccount(account), mLog(log)
{
    for (const auto& [name, entries] : sections) {
        mItems += 1 + entries.size();
        for (const TPrefsEntry& entry : entries)
            mItems += entry.size();
    }
}

TPrefsChunkPlacer::TPlaced TPrefsChunkPlacer::Place()
{
    TPlaced placed;
    const size_t first = LeadingPiece();
    if (first == kNoPiece) {
        if (mSize > 0)
            mLosses.Lose(TPrefsLoss(), nullptr, 0);
        return placed;
    }
    if (first > 0) {
        // The next chunk repeats the install key: only its leading copy is lost.
        mLog.Always("the leading install key chunk is damaged; skipped, the rest read");
        placed.repaired = true;
    }
    const TPrefsPiece& leading = mScan.pieces[first];
    const bool keyed = leading.tag == TPrefsTag::kInstall;
    placed.read = true;
    placed.repaired = placed.repaired || !keyed;
    placed.leadingKey =
        keyed ? LoweredText(PrefsText(mScan.Text(leading), leading.textSize)) : mInstallKey;
    mLeading = first;
    mLeadingKey = placed.leadingKey;
    NameSection(placed.leadingKey);
    NameSection(mInstallKey);
    const size_t from = keyed ? first + 1 : first;
    MarkRepeats(from);
    NoteShownUsers(from);
    TPlace place;
    // Before the first section's own install key chunk, values belong to no one.
    place.section = placed.leadingKey;
    place.tag = TPrefsFormat::SectionTag(place.section);
    if (!keyed && leading.at > 0) {
        // What the damaged beginning held may have been any user's.
        TPrefsLoss any;
        any.kind = TPrefsLoss::TKind::kUnplaced;
        any.section = place.section;
        any.size = leading.at;
        mLosses.Lose(any, "damaged chunks at the beginning", 0);
    }
    if (PlaceFrom(from, place, placed))
        PlaceTail(place);
    return placed;
}

size_t TPrefsChunkPlacer::LeadingPiece() const
{
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    size_t first = 0;
    while (first < pieces.size() && pieces[first].damage != TPrefsDamage::kNone)
        ++first;
    if (first < pieces.size() && pieces[first].tag == TPrefsTag::kInstall)
        return first;
    // The install key chunks before it gone: chunks that carry their owner say whose they
    // are, and the section the store reads is taken as the leading one.
    if (first < pieces.size() && pieces[first].owned) {
        mLog.Always("no install key chunk before byte %u; the chunks there carry their owners",
                    pieces[first].at);
        return first;
    }
    const char* why = first > 0 && first < pieces.size()
                          ? "the leading install key chunk is damaged and no other follows it"
                      : first < pieces.size() ? "does not begin with an install key"
                      : mScan.cut != nullptr  ? mScan.cut
                                              : "no whole chunk in it";
    mLog.Always("%s; nothing loaded", mSize == 0 ? "empty" : why);
    return kNoPiece;
}

// ---------------------------------------------------------------------------------------
// Parts written twice in a row

void TPrefsChunkPlacer::MarkRepeats(size_t from)
{
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    mRepeat.assign(pieces.size(), false);
    // Each whole piece's fingerprint, paid for once (a byte each).
    mPrints.assign(pieces.size(), 0);
    for (size_t k = from; k < pieces.size(); ++k) {
        const TPrefsPiece& piece = pieces[k];
        if (piece.damage != TPrefsDamage::kNone)
            continue;
        if (!mAccount.Charge(piece.textSize))
            return; // not looked for: a repeat is then read as the order allows
        mPrints[k] = TPrefsFormat::Checksum(mScan.Text(piece), piece.textSize);
    }
    for (size_t period = 1; period <= kMostRepeatedPieces; ++period) {
        // A run of period pieces equal to the period pieces after them: those are a copy.
        size_t run = 0;
        for (size_t k = from; k + period < pieces.size(); ++k) {
            if (mRepeat[k] || mRepeat[k + period] || !SamePiece(k, k + period)) {
                run = 0;
                continue;
            }
            if (++run < period)
                continue;
            for (size_t copy = k + 1; copy <= k + period; ++copy)
                mRepeat[copy] = true;
            mLog.Line("%zu chunk%s at byte %u written twice in a row; the copy is passed over",
                      period, period == 1 ? "" : "s", pieces[k + 1].at);
            mMarked += period;
            run = 0;
        }
    }
}

bool TPrefsChunkPlacer::SamePiece(size_t a, size_t b) const
{
    const TPrefsPiece& first = mScan.pieces[a];
    const TPrefsPiece& second = mScan.pieces[b];
    return first.damage == TPrefsDamage::kNone && second.damage == TPrefsDamage::kNone &&
           first.tag == second.tag && first.owned == second.owned &&
           first.textSize == second.textSize && mPrints[a] == mPrints[b];
}

// ---------------------------------------------------------------------------------------
// The pieces in turn

bool TPrefsChunkPlacer::PlaceFrom(size_t index, TPlace& place, TPlaced& placed)
{
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    for (; index < pieces.size(); ++index) {
        if (index % kPiecesPerStopLook == 0 && mAccount.IsStopAsked()) {
            mLog.Always("placing its values stopped at byte %u: the program is asked to end",
                        pieces[index].at);
            placed.stopped = true;
            return false;
        }
        if (mRepeat[index]) {
            placed.repaired = true;
            continue;
        }
        const TStep step = pieces[index].damage == TPrefsDamage::kNone ? PlaceChunk(index, place)
                                                                       : PlaceDamage(place, index);
        placed.repaired |= step == TStep::kRepaired;
        if (step == TStep::kEnd)
            return false;
        if (const char* why = LimitPassed()) {
            LoseRest(place, why, pieces[index].end);
            return false;
        }
    }
    return true;
}

const char* TPrefsChunkPlacer::LimitPassed() const
{
    return mLosses.IsFull() ? "too many losses" : nullptr;
}

void TPrefsChunkPlacer::PlaceTail(const TPlace& place)
{
    if (mScan.cut != nullptr) {
        LoseRest(place, mScan.cut, mScan.cutAt);
        return;
    }
    if (mScan.checked && !mScan.endSeen) {
        LoseRest(place, "file ends before its end marker", mSize);
        return;
    }
    if (!mScan.ended || mScan.unknown != 0)
        return;
    // Chunks read twice count once; a user whose values were read but not its "USER"
    // chunk lost nothing with it.
    const size_t read = mScan.chunks - std::min(mScan.chunks, mMarked + mCopies);
    const size_t held = read + UsersWithoutChunks();
    if (mScan.endCount <= held)
        return;
    TPrefsLoss loss;
    loss.kind = TPrefsLoss::TKind::kUnplaced;
    // In a file of several sections the missing chunks may be any section's.
    loss.section = mEntered.size() == 1 ? place.section : TString();
    loss.count = mScan.endCount - held;
    mLosses.Lose(loss, "the end marker counts chunks that are not there", mSize);
}

size_t TPrefsChunkPlacer::UsersWithoutChunks() const
{
    size_t missing = 0;
    for (const auto& [entries, read] : mUsersRead)
        missing += size_t(std::count(read.begin(), read.end(), false));
    return missing;
}

// ---------------------------------------------------------------------------------------
// Whole chunks

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceChunk(size_t& index, TPlace& place)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    switch (piece.tag) {
    case TPrefsTag::kInstall:
        return PlaceInstall(piece, place);
    case TPrefsTag::kUser:
        return piece.owned  ? PlaceOwnedUser(piece, place)
               : mOwnedFile ? PlaceUnmarked(index, place)
                            : PlaceUser(piece, place);
    case TPrefsTag::kPair:
        return piece.owned  ? PlaceOwnedPair(piece, place)
               : mOwnedFile ? PlaceUnmarked(index, place)
                            : PlacePair(index, place);
    default:
        LoseRest(place, "unknown chunk", piece.at);
        return TStep::kEnd;
    }
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceInstall(const TPrefsPiece& piece, TPlace& place)
{
    const TString section = LoweredText(PrefsText(mScan.Text(piece), piece.textSize));
    if (!HasRoom(section, kNoEntry, nullptr))
        return Refuse(place, piece.at);
    NameSection(section);
    const bool again = mEntered.count(section) != 0;
    EnterSection(place, section);
    if (!again)
        return TStep::kGoOn;
    mCopies += 1;
    mLog.Line("the install key of \"%s\" comes again at byte %u; its users go on from user %ld",
              section.CStr(), piece.at, place.lastUser - 1);
    return TStep::kRepaired;
}

void TPrefsChunkPlacer::EnterSection(TPlace& place, const TString& section)
{
    if (mEntered.count(place.section) != 0) {
        long& last = mLastUsers[place.section];
        last = std::max(last, place.lastUser);
    }
    const auto known = mLastUsers.find(section);
    mEntered.insert(section);
    place.section = section;
    place.tag = TPrefsFormat::SectionTag(section);
    // A section without entries is kept too.
    const auto [entries, made] = mSections.try_emplace(section);
    place.entries = &entries->second;
    mItems += made ? 1 : 0;
    // A section begins with no user; one entered again goes on from its users read.
    place.entry = kNoEntry;
    place.lastKey = TString();
    place.lastUser = known != mLastUsers.end() ? known->second : -1;
    place.repeated = false;
    place.runProven = false;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceUser(const TPrefsPiece& piece, TPlace& place)
{
    const long index = UserIndexOf(piece);
    if (index < 0) {
        LoseRest(place, "bad user chunk", piece.at);
        return TStep::kEnd;
    }
    // As written, users follow in order within a section.
    if (mScan.checked && index <= place.lastUser)
        return PlaceRepeatedUser(piece, place, index);
    if (!HasRoom(place, index, nullptr))
        return Refuse(place, piece.at);
    place.entry = index;
    place.lastUser = index;
    place.lastKey = TString();
    place.repeated = false;
    place.runProven = false;
    MarkUserRead(SectionOf(place), size_t(index));
    return TStep::kGoOn;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceRepeatedUser(const TPrefsPiece& piece,
                                                              TPlace& place, long index)
{
    if (!RepeatsAreSafe()) {
        // What follows it, left out, may be any user's from this one on: a part put in
        // before the users it repeats leaves those after it unread.
        TPlace from = place;
        from.entry = index;
        from.lastKey = TString();
        LoseRest(from,
                 "a user chunk comes again (a part of the file repeated, or another "
                 "installation's whose install key chunk is missing)",
                 piece.at);
        return TStep::kEnd;
    }
    mLog.Line("user %ld's chunk comes again at byte %u, when users up to %ld were read: a part "
              "of the file is repeated (the end marker counts %zu chunks, %zu were read); the "
              "values after it are compared with those read, the users after it read",
              index - 1, piece.at, place.lastUser - 1, mScan.endCount, mScan.chunks);
    place.entry = index;
    place.lastKey = TString();
    place.repeated = true;
    return TStep::kRepaired;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceOwnedUser(const TPrefsPiece& piece, TPlace& place)
{
    const TContent content = ContentOf(piece);
    const long index = UserIndexOf(piece);
    const TString* named = SectionByTag(content.owner.section);
    if (index < 0 || named == nullptr) {
        // It holds no value, and the values after it say whose they are.
        mLog.Line("a user chunk at byte %u names %s; passed over", piece.at,
                  index < 0 ? "a user past the most a file holds"
                            : "a section the file does not name");
        place.entry = kNoEntry;
        return TStep::kRepaired;
    }
    // A tag the file names names one section only: the tags tell whether it is this one.
    const bool here = content.owner.section == place.tag;
    const TString& section = here ? place.section : *named;
    if (!here && !PaySwitch(place, section, piece.at))
        return TStep::kEnd;
    if (!(here ? HasRoom(place, index, nullptr) : HasRoom(section, index, nullptr)))
        return Refuse(place, piece.at);
    // Users follow each other in order.
    TStep step = index == place.lastUser + 1 ? TStep::kGoOn : TStep::kRepaired;
    if (!here) {
        mLog.Line("a user chunk of \"%s\" at byte %u, in \"%s\": its section goes on from there",
                  section.CStr(), piece.at, place.section.CStr());
        EnterSection(place, section);
        step = TStep::kRepaired;
    }
    place.entry = index;
    place.lastUser = std::max(place.lastUser, index);
    place.lastKey = TString();
    place.repeated = false;
    place.runProven = false;
    if (!MarkUserRead(SectionOf(place), size_t(index))) {
        mCopies += 1;
        step = TStep::kRepaired;
    }
    return step;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlacePair(size_t& index, TPlace& place)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    const uint8_t* p = mScan.Text(piece);
    const size_t keySize = piece.textSize >= 2 ? ReadLE16(p) : 0;
    if (keySize == 0 || piece.textSize < keySize + 2) {
        LoseRest(place, "key length beyond its chunk", piece.at);
        return TStep::kEnd;
    }
    const TString key = PrefsText(p + 2, keySize - 1);
    TPrefsValue value(p + 2 + keySize, p + piece.textSize);
    if (place.repeated)
        return PlaceRepeatedPair(place, key, std::move(value), piece.at);
    if (!place.runProven && !RunIsProven(index, place)) {
        // Whose these values are, the file's order does not prove: they are left out.
        TPrefsLoss loss = LossAt(place, piece);
        LeaveOut(index, loss, false, place.lastUser);
        return TStep::kGoOn;
    }
    place.runProven = true;
    if (!HasRoom(place, place.entry, &key))
        return Refuse(place, piece.at);
    PlaceValue(place.section, SectionOf(place), size_t(place.entry), key, std::move(value), true,
               piece.at);
    place.lastKey = key;
    return TStep::kGoOn;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceUnmarked(size_t& index, TPlace& place)
{
    // In a file whose chunks carry their owners, a run of user and value chunks without
    // (a part of an older file written over it) proves no owner: its values are left out
    // and told, and after a user chunk of it the place's user is no longer known.
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    TPrefsLoss loss;
    loss.kind = TPrefsLoss::TKind::kLeftOut;
    loss.section = place.section;
    const size_t at = pieces[index].at;
    for (; index < pieces.size(); ++index) {
        const TPrefsPiece& piece = pieces[index];
        if (mRepeat[index])
            continue;
        if (!IsUnmarked(piece))
            break;
        if (piece.tag == TPrefsTag::kUser) {
            place.entry = kNoEntry;
            place.lastKey = TString();
            continue;
        }
        std::pair<TString, TPrefsValue> pair;
        if (PairOf(piece, pair))
            loss.shown.push_back(std::move(pair));
    }
    --index;
    if (!loss.shown.empty())
        mLosses.Lose(std::move(loss), "chunks without their owners among chunks that carry them",
                     at);
    else
        mLog.Line("user chunks without their owners at byte %zu, among chunks that carry them; "
                  "passed over",
                  at);
    return TStep::kRepaired;
}

bool TPrefsChunkPlacer::PairOf(const TPrefsPiece& piece,
                               std::pair<TString, TPrefsValue>& pair) const
{
    if (piece.textSize < 2)
        return false;
    const uint8_t* p = mScan.Text(piece);
    const size_t keySize = ReadLE16(p);
    if (keySize == 0 || piece.textSize < keySize + 2)
        return false;
    pair.first = PrefsText(p + 2, keySize - 1);
    pair.second.assign(p + 2 + keySize, p + piece.textSize);
    return true;
}

bool TPrefsChunkPlacer::RunIsProven(size_t index, const TPlace& place)
{
    if (place.entry == kNoEntry)
        return false;
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    TString last = place.lastKey;
    size_t k = index;
    for (; k < pieces.size(); ++k) {
        const TPrefsPiece& piece = pieces[k];
        if (mRepeat[k] || piece.damage == TPrefsDamage::kValue)
            continue;
        if (!IsWhole(piece, TPrefsTag::kPair) || piece.owned)
            break;
        // As written, an entry's keys follow each other in order.
        const TString key = PrefsReadableKey(mScan.Text(piece), piece.textSize);
        if (key.Length() == 0)
            break;
        if (last.Length() > 0 && !(last < key))
            return false;
        last = key;
    }
    // The next user chunk is the next user's: no user's chunk is missing before it.
    if (k < pieces.size() && IsWhole(pieces[k], TPrefsTag::kUser) && !pieces[k].owned)
        return UserIndexOf(pieces[k]) <= place.entry + 1;
    return true;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceOwnedPair(const TPrefsPiece& piece, TPlace& place)
{
    const TContent content = ContentOf(piece);
    const size_t keySize = content.size >= 2 ? ReadLE16(content.text) : 0;
    if (keySize == 0 || content.size < keySize + 2) {
        mLog.Line("a value's key length is beyond its chunk at byte %u; passed over", piece.at);
        return TStep::kRepaired;
    }
    const TString key = PrefsText(content.text + 2, keySize - 1);
    TPrefsValue value(content.text + 2 + keySize, content.text + content.size);
    const size_t entry = content.owner.entry;
    const TString* named = SectionByTag(content.owner.section);
    const bool here = named != nullptr && content.owner.section == place.tag;
    if (here && place.entries == nullptr)
        HasRoom(place, kNoEntry, nullptr); // looks the section's entries up
    if (named == nullptr ||
        !IsEntryShown(content.owner.section, here ? place.entries : nullptr, entry)) {
        // An owner the file does not prove: the value makes no user of its own.
        TPrefsLoss loss;
        loss.kind = TPrefsLoss::TKind::kLeftOut;
        loss.section = content.owner.section == place.tag ? place.section : TString();
        loss.shown.emplace_back(key, std::move(value));
        mLosses.Lose(loss,
                     "a value names a section the file does not name, or a user it does "
                     "not show",
                     piece.at);
        return TStep::kGoOn;
    }
    const TString& section = here ? place.section : *named;
    if (!here && !PaySwitch(place, section, piece.at))
        return TStep::kEnd;
    if (!(here ? HasRoom(place, long(entry), &key) : HasRoom(section, long(entry), &key)))
        return Refuse(place, piece.at);
    const bool inPlace =
        here && long(entry) == place.entry && (place.lastKey.Length() == 0 || place.lastKey < key);
    TPrefsSection& entries = here ? SectionOf(place) : SectionNamed(section);
    PlaceValue(section, entries, entry, key, std::move(value), inPlace, piece.at);
    // Where the file's order stands, for the damage that may follow.
    if (here && (long(entry) > place.entry || inPlace)) {
        place.entry = long(entry);
        place.lastKey = key;
    }
    // Out of its place, it was moved (nothing is lost by that, but the file is damaged).
    return inPlace ? TStep::kGoOn : TStep::kRepaired;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceRepeatedPair(TPlace& place, const TString& key,
                                                              TPrefsValue value, size_t at)
{
    place.lastKey = key;
    const TPrefsEntry& entry = SectionOf(place)[size_t(place.entry)];
    const auto held = entry.find(key);
    if (held != entry.end() && held->second == value) {
        mCopies += 1;
        return TStep::kGoOn;
    }
    TPrefsLoss loss;
    loss.kind = TPrefsLoss::TKind::kLeftOut;
    loss.section = place.section;
    loss.user = int(place.entry) - 1;
    loss.key = key;
    loss.shown.emplace_back(key, std::move(value));
    mLosses.Lose(loss,
                 held == entry.end()
                     ? "a repeated user's value that was not read before is left out"
                     : "a repeated user's value differs from the one read in its place, "
                       "which is kept",
                 at);
    return TStep::kGoOn;
}

void TPrefsChunkPlacer::PlaceValue(const TString& section, TPrefsSection& entries, size_t entry,
                                   const TString& key, TPrefsValue value, bool inPlace, size_t at)
{
    TPrefsEntry& values = Grown(entries, entry)[entry];
    const auto [placed, first] = mPlaced.try_emplace(TPlacedKey(&entries, entry, key), inPlace);
    if (first) {
        mItems += values.insert_or_assign(key, std::move(value)).second ? 1 : 0;
        return;
    }
    TPrefsValue& held = values[key];
    if (held == value) {
        // A copy of a value read before.
        mCopies += 1;
        placed->second = placed->second || inPlace;
        return;
    }
    // Two values for one user's key: the one that also stands in its place is kept.
    TPrefsLoss loss;
    loss.kind = TPrefsLoss::TKind::kLeftOut;
    loss.section = section;
    loss.user = int(entry) - 1;
    loss.key = key;
    if (inPlace && !placed->second) {
        loss.shown.emplace_back(key, std::move(held));
        held = std::move(value);
        placed->second = true;
    } else {
        loss.shown.emplace_back(key, std::move(value));
    }
    mLosses.Lose(loss, "two values for one user's key; the one in its place is kept", at);
}

// ---------------------------------------------------------------------------------------
// Damaged pieces

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceDamage(TPlace& place, size_t& index)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    switch (piece.damage) {
    case TPrefsDamage::kValue:
        return PlaceDamagedValue(place, index);
    case TPrefsDamage::kUser:
        return PlaceDamagedUser(piece, place);
    case TPrefsDamage::kInstall:
        return PlaceDamagedInstall(place, index);
    default:
        return PlaceUnknown(place, index);
    }
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceDamagedValue(const TPlace& place, size_t index)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    TPrefsLoss loss = LossAt(place, piece);
    // One chunk damaged where it stood: its size is its own.
    loss.sizeExact = true;
    loss.owned = piece.owned;
    loss.key = KeyOf(piece);
    bool sameSection = true;
    if (place.entry == kNoEntry || !PlaceIsProven(index, place, false, sameSection)) {
        loss.kind = TPrefsLoss::TKind::kUnplaced;
        loss.section = sameSection ? place.section : TString();
        loss.user = -1;
        loss.count = 1;
    } else if (loss.key.Length() > 0) {
        loss.kind = TPrefsLoss::TKind::kValue;
    } else {
        loss.before = NextKey(index);
        loss.atLeastOne = true;
        loss.chunks = 1;
    }
    mLosses.Lose(loss, "a value's chunk is damaged", piece.at);
    return TStep::kGoOn;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceDamagedUser(const TPrefsPiece& piece,
                                                             TPlace& place)
{
    // As written, users follow from 0 within a section: the values after it are the next
    // user's.
    const long next = std::min(place.lastUser + 1, long(TPrefsFormat::kMaxEntryIndex));
    if (!HasRoom(place, next, nullptr))
        return Refuse(place, piece.at);
    place.entry = next;
    place.lastUser = place.entry;
    place.lastKey = TString();
    place.repeated = false;
    place.runProven = false;
    MarkUserRead(SectionOf(place), size_t(place.entry));
    mLog.Line("a user chunk is damaged at byte %u; the values after it are taken as user %ld's, "
              "the next one in the file's order",
              piece.at, place.entry - 1);
    return TStep::kRepaired;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceDamagedInstall(TPlace& place, size_t index)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    // The chunks after it that carry their owner name its section.
    for (size_t k = index + 1; k < mScan.pieces.size(); ++k) {
        const TPrefsPiece& next = mScan.pieces[k];
        if (mRepeat[k] || next.damage != TPrefsDamage::kNone || !next.owned)
            continue;
        if (const TString* named = SectionByTag(ContentOf(next).owner.section)) {
            const TString section = *named;
            mLog.Line("an install key chunk is damaged at byte %u; the chunks after it name "
                      "their section, \"%s\"",
                      piece.at, section.CStr());
            if (!PaySwitch(place, section, piece.at))
                return TStep::kEnd;
            if (!HasRoom(section, kNoEntry, nullptr))
                return Refuse(place, piece.at);
            EnterSection(place, section);
            return TStep::kRepaired;
        }
        break;
    }
    // Right after a whole leading copy of the key the store reads: the same key, which
    // the file's first section is when it is the store's.
    const TPrefsPiece& leading = mScan.pieces[mLeading];
    if (index == mLeading + 1 && leading.tag == TPrefsTag::kInstall && mLeadingKey == mInstallKey &&
        piece.end - piece.at == leading.end - leading.at) {
        mLog.Line("the first section's install key chunk is damaged at byte %u; it is the "
                  "leading copy's, \"%s\"",
                  piece.at, mInstallKey.CStr());
        if (!HasRoom(mInstallKey, kNoEntry, nullptr))
            return Refuse(place, piece.at);
        EnterSection(place, mInstallKey);
        return TStep::kRepaired;
    }
    LoseRest(place, "an install key chunk is damaged", piece.at);
    return TStep::kEnd;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceUnknown(TPlace& place, size_t& index)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    TPrefsLoss loss = LossAt(place, piece);
    const TString key = KeyOf(piece);
    if (key.Length() > 0 && place.entry != kNoEntry) {
        // The span begins with this value's chunk.
        TPrefsLoss value = loss;
        value.kind = TPrefsLoss::TKind::kValue;
        value.key = key;
        mLosses.Lose(value, "a value's chunk is damaged", piece.at);
        loss.after = key;
        place.lastKey = key;
    }
    if (piece.end >= mSize) {
        LoseRest(place, "damaged chunks to the end of the file", piece.at);
        return TStep::kEnd;
    }
    // Nothing read after it, and the rest of the file is lost (said at its end): only the
    // current user's values after its last key are this span's.
    const bool restLost = mScan.cut != nullptr || (mScan.checked && !mScan.endSeen);
    if (restLost && NeighbourOf(index, false).none) {
        if (place.entry != kNoEntry)
            mLosses.Lose(loss, "damaged chunks", piece.at);
        return TStep::kGoOn;
    }
    bool sameSection = true;
    if (!PlaceIsProven(index, place, true, sameSection)) {
        // Between chunks of users that do not follow each other (one moved there): what
        // it held may have been any user's.
        TPrefsLoss any;
        any.kind = TPrefsLoss::TKind::kUnplaced;
        any.section = sameSection ? place.section : TString();
        any.size = loss.size;
        mLosses.Lose(any, "damaged chunks between users that do not follow each other", piece.at);
        return TStep::kGoOn;
    }
    const long after = EntryAfter(index, place);
    if (after != kUntold)
        return PlaceKnownSpan(place, index, loss, after);
    if (!NextIsUnowned(index)) {
        // The chunks after it say whose they are (or begin a section); what it held after
        // the current user's last value cannot be told.
        if (place.entry != kNoEntry)
            mLosses.Lose(loss, "damaged chunks", piece.at);
        TPrefsLoss any;
        any.kind = TPrefsLoss::TKind::kUnplaced;
        any.section = place.section;
        any.size = loss.size;
        mLosses.Lose(any, "damaged chunks whose users cannot be told", piece.at);
        return TStep::kGoOn;
    }
    // Whose the values after it are cannot be told: they are left out, never placed
    // under a user they may not belong to.
    LeaveOut(index, loss, true, place.lastUser);
    return TStep::kGoOn;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceKnownSpan(TPlace& place, size_t index,
                                                           TPrefsLoss loss, long after)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    // The span began in the current entry, or before any user of the section.
    const long first = place.entry;
    const TString next = NextKey(index);
    // The chunks it held, when the end marker tells: users skipped held no value.
    const long held = ChunksHeld();
    const long values = held >= 0 ? held - (after - std::max(first, -1L)) : -1;
    if (after != first && !HasRoom(place, after, nullptr))
        return Refuse(place, piece.at);
    if ((after == first && first < 0) || values == 0) {
        mLog.Line("damaged bytes at byte %u%s; nothing lost", piece.at,
                  values == 0 ? ", where the end marker counts no value"
                              : ", before any user chunk");
        if (after != first)
            MoveTo(place, after);
        return TStep::kRepaired;
    }
    if (values > 0)
        loss.chunks = size_t(values);
    if (after == first) {
        loss.before = next;
        // A chunk began there when its tag did, or when the end marker counts one more.
        loss.atLeastOne = piece.textSize == 0 && (piece.exactTag || values > 0);
        mLosses.Lose(loss, "damaged chunks", piece.at);
        return TStep::kGoOn;
    }
    const char* why = "damaged chunks, a user chunk among them";
    if (first >= 0)
        mLosses.Lose(loss, why, piece.at);
    mLosses.LoseUsers(place.section, int(first), int(after) - 1, next, why, piece.at);
    MoveTo(place, after);
    return TStep::kGoOn;
}

void TPrefsChunkPlacer::MoveTo(TPlace& place, long entry)
{
    place.entry = entry;
    place.lastUser = std::max(place.lastUser, entry);
    place.lastKey = TString();
    place.runProven = false;
    SectionOf(place);
}

long TPrefsChunkPlacer::ChunksHeld() const
{
    // The end marker's count tells how many chunks the span held, when it is the only
    // span whose content is not known and nothing is read twice.
    // Where chunks with owners and chunks without mix (parts of two files), chunks of the
    // one may make up for chunks of the other the span destroyed: the count proves nothing.
    if (!mScan.ended || mScan.unknown != 1 || mMarked + mCopies != 0 ||
        mScan.endCount < mScan.chunks || (mOwnedFile && mUnmarked))
        return -1;
    return long(mScan.endCount - mScan.chunks);
}

long TPrefsChunkPlacer::EntryAfter(size_t index, const TPlace& place)
{
    const TString next = NextKey(index);
    // A key that does not sort after the last one begins another user's values.
    const bool anotherUser =
        next.Length() > 0 && place.lastKey.Length() > 0 && !(place.lastKey < next);
    const long current = place.entry;
    long damagedUsers = 0;
    // Spans of unknown content stop this look, so the looks of two spans never overlap.
    for (size_t k = index + 1; k < mScan.pieces.size(); ++k) {
        const TPrefsPiece& piece = mScan.pieces[k];
        if (mRepeat[k])
            continue;
        if (piece.damage == TPrefsDamage::kUser) {
            ++damagedUsers;
            continue;
        }
        if (piece.damage == TPrefsDamage::kValue)
            continue;
        if (IsWhole(piece, TPrefsTag::kPair) && piece.owned)
            return OwnedEntryAfter(piece, place, damagedUsers);
        if (mOwnedFile && IsUnmarked(piece))
            return kUntold; // a chunk without its owner, among chunks that carry theirs
        if (IsWhole(piece, TPrefsTag::kPair))
            continue;
        if (!IsWhole(piece, TPrefsTag::kUser))
            break;
        if (UserIndexOf(piece) < 0)
            return kUntold;
        // Users follow in order: the next user chunk's index tells whose the values are.
        const long after = UserIndexOf(piece) - 1 - damagedUsers;
        if (after < current || (after == current && anotherUser))
            return kUntold;
        return after;
    }
    return EntryByEndMarker(index, place, anotherUser);
}

long TPrefsChunkPlacer::OwnedEntryAfter(const TPrefsPiece& piece, const TPlace& place,
                                        long damagedUsers) const
{
    // The first value after the span says whose it is.
    const TPrefsFormat::TOwner owner = ContentOf(piece).owner;
    const long after = long(owner.entry);
    if (damagedUsers > 0 || owner.section != place.tag || after < place.entry ||
        !IsEntryShown(owner.section, place.entries, size_t(after)))
        return kUntold;
    return after;
}

TPrefsChunkPlacer::TNeighbour TPrefsChunkPlacer::NeighbourOf(size_t index, bool before) const
{
    TNeighbour neighbour;
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    size_t k = index;
    while (before ? k-- > mLeading : ++k < pieces.size()) {
        const TPrefsPiece& piece = pieces[k];
        if (mRepeat[k] || piece.damage != TPrefsDamage::kNone)
            continue;
        neighbour.none = false;
        if (!piece.owned || piece.tag == TPrefsTag::kInstall)
            return neighbour;
        neighbour.owned = true;
        neighbour.user = piece.tag == TPrefsTag::kUser;
        neighbour.section = ContentOf(piece).owner.section;
        neighbour.entry = neighbour.user ? UserIndexOf(piece) : long(ContentOf(piece).owner.entry);
        return neighbour;
    }
    return neighbour;
}

bool TPrefsChunkPlacer::PlaceIsProven(size_t index, const TPlace& place, bool span,
                                      bool& sameSection) const
{
    // The whole chunks on either side that carry their owner must be the current user's
    // (a user chunk after it ends that user's values; after a span, any later user's).
    const TNeighbour before = NeighbourOf(index, true);
    const TNeighbour after = NeighbourOf(index, false);
    sameSection = (!before.owned || before.section == place.tag) &&
                  (!after.owned || after.section == place.tag);
    if (!sameSection || (before.owned && before.entry != place.entry))
        return false;
    if (!after.owned)
        return true;
    const long next = after.entry - (after.user ? 1 : 0);
    return span ? next >= place.entry : next == place.entry;
}

bool TPrefsChunkPlacer::NextIsUnowned(size_t index) const
{
    // Among chunks that carry their owners, one without is left out on its own.
    if (mOwnedFile)
        return false;
    for (size_t k = index + 1; k < mScan.pieces.size(); ++k) {
        const TPrefsPiece& piece = mScan.pieces[k];
        if (mRepeat[k] || piece.damage == TPrefsDamage::kValue)
            continue;
        return IsWhole(piece, TPrefsTag::kPair) && !piece.owned;
    }
    return false;
}

long TPrefsChunkPlacer::EntryByEndMarker(size_t index, const TPlace& place, bool anotherUser) const
{
    const long heldChunks = ChunksHeld();
    if (heldChunks < 0)
        return kUntold;
    const size_t held = size_t(heldChunks);
    const long current = place.entry;
    const TPrefsTag tag = mScan.pieces[index].tag;
    long after = kUntold;
    if (held == 0 || (held == 1 && tag == TPrefsTag::kPair))
        after = current;
    else if (held == 1 && tag == TPrefsTag::kUser && place.lastUser < TPrefsFormat::kMaxEntryIndex)
        after = place.lastUser + 1;
    if (after == current && anotherUser)
        return kUntold;
    return after;
}

TString TPrefsChunkPlacer::NextKey(size_t index)
{
    // Every piece from the last look's start up to where it stopped was a damaged value,
    // so a look from inside that run stops at the same place.
    if (index >= mKeyLook.from && index < mKeyLook.stop)
        return mKeyLook.key;
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    size_t k = index + 1;
    while (k < pieces.size() && (pieces[k].damage == TPrefsDamage::kValue || mRepeat[k]))
        ++k;
    mKeyLook.from = index;
    mKeyLook.stop = k;
    mKeyLook.key = k < pieces.size() && IsWhole(pieces[k], TPrefsTag::kPair)
                       ? PrefsReadableKey(mScan.Text(pieces[k]), pieces[k].textSize)
                       : TString();
    return mKeyLook.key;
}

void TPrefsChunkPlacer::LeaveOut(size_t& index, TPrefsLoss& loss, bool after, long lastUser)
{
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    size_t k = after ? index + 1 : index;
    for (; k < pieces.size(); ++k) {
        const TPrefsPiece& piece = pieces[k];
        if (mRepeat[k])
            continue;
        if (piece.damage == TPrefsDamage::kNone && (piece.tag != TPrefsTag::kPair || piece.owned))
            break;
        std::pair<TString, TPrefsValue> pair;
        if (piece.damage == TPrefsDamage::kNone && PairOf(piece, pair))
            loss.shown.push_back(std::move(pair));
    }
    // What the span itself held is not all that is lost: no size rules anything out.
    loss.size = 0;
    loss.sizeExact = false;
    const char* why = after ? "damaged chunks; whose the values after them are cannot be told"
                            : "values whose user the file's order does not prove";
    const size_t at = pieces[index].at;
    const TString section = loss.section;
    // The users they may be: the current one's after its last key (or, before any user
    // chunk of the section, the next one's), and those up to the next user chunk.
    int from = loss.user + 1;
    if (loss.user < -1) {
        from = int(lastUser);
        loss.kind = TPrefsLoss::TKind::kLeftOut;
        loss.user = from;
        loss.after = TString();
    }
    if (loss.kind != TPrefsLoss::TKind::kLeftOut || !loss.shown.empty())
        mLosses.Lose(std::move(loss), why, at);
    if (k < pieces.size() && IsWhole(pieces[k], TPrefsTag::kUser) && UserIndexOf(pieces[k]) >= 0) {
        mLosses.LoseUsers(section, from, int(UserIndexOf(pieces[k])) - 2, TString(), why, at);
    } else {
        TPrefsLoss later;
        later.kind = TPrefsLoss::TKind::kLater;
        later.section = section;
        later.user = from - 1;
        // Reading goes on after them.
        later.laterSections = false;
        mLosses.Lose(later, why, at);
    }
    index = k - 1;
}

bool TPrefsChunkPlacer::RepeatsAreSafe() const
{
    // A damaged "USER" chunk is read as the next user in the file's order, which a
    // repeated part breaks.
    return mScan.ended && mScan.unknown == 0 && mScan.damagedUsers == 0 &&
           mScan.chunks > mScan.endCount + mMarked;
}

// ---------------------------------------------------------------------------------------
// Pieces and places

TPrefsLoss TPrefsChunkPlacer::LossAt(const TPlace& place, const TPrefsPiece& piece) const
{
    TPrefsLoss loss;
    loss.kind = TPrefsLoss::TKind::kValues;
    loss.section = place.section;
    loss.user = int(place.entry) - 1;
    loss.after = place.lastKey;
    loss.size = piece.end - piece.at;
    return loss;
}

long TPrefsChunkPlacer::UserIndexOf(const TPrefsPiece& piece) const
{
    if (piece.textSize < 2 || ReadLE16(mScan.Text(piece)) > TPrefsFormat::kMaxEntryIndex)
        return -1;
    return ReadLE16(mScan.Text(piece));
}

TString TPrefsChunkPlacer::KeyOf(const TPrefsPiece& piece) const
{
    return TString(reinterpret_cast<const char*>(mScan.Text(piece)), int(piece.textSize));
}

TPrefsChunkPlacer::TContent TPrefsChunkPlacer::ContentOf(const TPrefsPiece& piece) const
{
    TContent content;
    content.text = mScan.Text(piece);
    content.size = piece.textSize;
    size_t ownerAt = 0;
    if (piece.owned &&
        TPrefsFormat::SplitOwner(content.text, content.size, piece.tag == TPrefsTag::kPair,
                                 content.owner, ownerAt))
        content.size = ownerAt;
    return content;
}

const TString* TPrefsChunkPlacer::SectionByTag(uint32_t tag) const
{
    const auto named = mTags.find(tag);
    return named == mTags.end() || !named->second.second ? nullptr : &named->second.first;
}

bool TPrefsChunkPlacer::PaySwitch(const TPlace& place, const TString& section, size_t at)
{
    // Going to another section looks it up by name in the maps kept by name.
    if (mAccount.Charge(kSwitchWork * (1 + size_t(section.Length()))))
        return true;
    LoseRest(place, "the work its reading may take is spent", at);
    return false;
}

void TPrefsChunkPlacer::NoteShownUsers(size_t from)
{
    uint32_t section = TPrefsFormat::SectionTag(mLeadingKey);
    for (size_t k = from; k < mScan.pieces.size(); ++k) {
        const TPrefsPiece& piece = mScan.pieces[k];
        if (piece.damage != TPrefsDamage::kNone)
            continue;
        if (piece.tag == TPrefsTag::kInstall)
            section =
                TPrefsFormat::SectionTag(LoweredText(PrefsText(mScan.Text(piece), piece.textSize)));
        mUnmarked |= IsUnmarked(piece);
        mOwnedFile |= piece.owned && piece.tag != TPrefsTag::kInstall;
        if (piece.tag != TPrefsTag::kUser || UserIndexOf(piece) < 0)
            continue;
        const uint32_t owner = piece.owned ? ContentOf(piece).owner.section : section;
        const auto [shown, made] = mShownUsers.try_emplace(owner, UserIndexOf(piece));
        shown->second = std::max(shown->second, UserIndexOf(piece));
    }
}

bool TPrefsChunkPlacer::IsEntryShown(uint32_t section, const TPrefsSection* entries,
                                     size_t entry) const
{
    if (entry > size_t(TPrefsFormat::kMaxEntryIndex))
        return false;
    if (entries != nullptr && entry < entries->size())
        return true;
    // The user after the last one the file shows may have lost its "USER" chunk alone.
    const auto shown = mShownUsers.find(section);
    return long(entry) <= (shown != mShownUsers.end() ? shown->second : -1) + 1;
}

void TPrefsChunkPlacer::NameSection(const TString& section)
{
    const auto [named, made] = mTags.try_emplace(TPrefsFormat::SectionTag(section), section, true);
    // Two names of one tag: neither is told by it.
    if (!made && named->second.first != section)
        named->second.second = false;
}

void TPrefsChunkPlacer::LoseRest(const TPlace& place, const char* why, size_t at)
{
    // The rest begins after the furthest user read in the section (a part repeated, or a
    // value out of its place, may have moved the place back), or with its first user's
    // values before any user chunk of it.
    const bool furthest = place.entry == kNoEntry || place.entry < place.lastUser;
    const long entry = furthest ? std::max(place.lastUser, 0L) : place.entry;
    TPrefsLoss values;
    values.kind = TPrefsLoss::TKind::kValues;
    values.section = place.section;
    values.user = int(entry) - 1;
    values.after = furthest ? TString() : place.lastKey;
    mLosses.Lose(values, why, at);
    TPrefsLoss later = values;
    later.kind = TPrefsLoss::TKind::kLater;
    later.after = TString();
    // Sections after this one that were read already (it was entered again) lost nothing.
    later.laterSections =
        std::none_of(mEntered.begin(), mEntered.end(),
                     [&](const TString& entered) { return place.section < entered; });
    mLosses.Lose(later, why, at);
}

bool TPrefsChunkPlacer::MarkUserRead(TPrefsSection& entries, size_t entry)
{
    std::vector<bool>& read = mUsersRead[&entries];
    if (read.size() < entry + 1)
        read.resize(entry + 1, false);
    const bool first = !read[entry];
    read[entry] = true;
    return first;
}

bool TPrefsChunkPlacer::HasRoom(TPlace& place, long entry, const TString* key)
{
    if (place.entries == nullptr) {
        const auto found = mSections.find(place.section);
        place.entries = found != mSections.end() ? &found->second : nullptr;
    }
    return mItems + Growth(place.entries, entry, key) <= TPrefsFormat::kMostItems;
}

bool TPrefsChunkPlacer::HasRoom(const TString& section, long entry, const TString* key) const
{
    const auto found = mSections.find(section);
    const TPrefsSection* entries = found != mSections.end() ? &found->second : nullptr;
    return mItems + Growth(entries, entry, key) <= TPrefsFormat::kMostItems;
}

size_t TPrefsChunkPlacer::Growth(const TPrefsSection* entries, long entry, const TString* key)
{
    const size_t held = entries != nullptr ? entries->size() : 0;
    size_t more = entries != nullptr ? 0 : 1;
    if (entry != kNoEntry && size_t(entry) >= held)
        more += size_t(entry) + 1 - held;
    if (key == nullptr)
        return more;
    const bool valueHeld =
        entry != kNoEntry && size_t(entry) < held && (*entries)[size_t(entry)].count(*key) != 0;
    return more + (valueHeld ? 0 : 1);
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::Refuse(const TPlace& place, size_t at)
{
    LoseRest(place, "more sections, users and values than a store holds", at);
    return TStep::kEnd;
}

TPrefsSection& TPrefsChunkPlacer::SectionOf(TPlace& place)
{
    if (place.entries == nullptr) {
        const auto [entries, made] = mSections.try_emplace(place.section);
        place.entries = &entries->second;
        mItems += made ? 1 : 0;
    }
    return place.entry == kNoEntry ? *place.entries : Grown(*place.entries, size_t(place.entry));
}

TPrefsSection& TPrefsChunkPlacer::SectionNamed(const TString& section)
{
    const auto [entries, made] = mSections.try_emplace(section);
    mItems += made ? 1 : 0;
    return entries->second;
}

TPrefsSection& TPrefsChunkPlacer::Grown(TPrefsSection& entries, size_t entry)
{
    if (entries.size() < entry + 1) {
        mItems += entry + 1 - entries.size();
        entries.resize(entry + 1);
    }
    // An entry this read reaches without its "USER" chunk: that chunk is missing.
    std::vector<bool>& read = mUsersRead[&entries];
    if (read.size() < entry + 1)
        read.resize(entry + 1, false);
    return entries;
}
