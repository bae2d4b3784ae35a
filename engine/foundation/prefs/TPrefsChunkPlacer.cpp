#include "engine/foundation/prefs/TPrefsChunkPlacer.h"

#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/prefs/TPrefsDamageLog.h"

namespace {

// EntryAfter's answer when whose the values after a span are cannot be told.
constexpr long kUntold = -2;
constexpr size_t kNoPiece = size_t(-1);
// Pieces placed between two looks for a stop request.
constexpr size_t kPiecesPerStopLook = 4096;

TString LoweredText(TString text)
{
    text.MakeLower();
    return text;
}

} // namespace

TPrefsChunkPlacer::TPrefsChunkPlacer(const TPrefsScan& scan, size_t fileSize,
                                     TPrefsSections& sections, std::vector<TPrefsLoss>& losses,
                                     TWorkAccount& account, TPrefsDamageLog& log)
    : mScan(scan), mSize(fileSize), mSections(sections), mLosses(losses), mAccount(account),
      mLog(log)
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
            mLosses.push_back(TPrefsLoss());
        return placed;
    }
    if (first > 0) {
        // The next chunk repeats the install key: only its leading copy is lost.
        mLog.Always("the leading install key chunk is damaged; skipped, the rest read");
        placed.repaired = true;
    }
    const TPrefsPiece& leading = mScan.pieces[first];
    placed.read = true;
    placed.leadingKey = LoweredText(PrefsText(mScan.Text(leading), leading.textSize));
    TPlace place;
    place.section = placed.leadingKey;
    if (PlaceFrom(first + 1, place, placed))
        PlaceTail(place);
    return placed;
}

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
        const TStep step = pieces[index].damage == TPrefsDamage::kNone
                               ? PlaceChunk(pieces[index], place)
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
    if (mLosses.size() >= kMostLosses)
        return "too many losses";
    if (mItems > TPrefsFormat::kMostItems)
        return "more sections, users and values than a store holds";
    return nullptr;
}

size_t TPrefsChunkPlacer::LeadingPiece() const
{
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    size_t first = 0;
    while (first < pieces.size() && pieces[first].damage != TPrefsDamage::kNone)
        ++first;
    if (first < pieces.size() && pieces[first].tag == TPrefsTag::kInstall)
        return first;
    const char* why = first > 0 && first < pieces.size()
                          ? "the leading install key chunk is damaged and no other follows it"
                      : first < pieces.size() ? "does not begin with an install key"
                      : mScan.cut != nullptr  ? mScan.cut
                                              : "no whole chunk in it";
    mLog.Always("%s; nothing loaded", mSize == 0 ? "empty" : why);
    return kNoPiece;
}

void TPrefsChunkPlacer::PlaceTail(const TPlace& place)
{
    if (mScan.cut != nullptr) {
        LoseRest(place, mScan.cut, mScan.cutAt);
    } else if (mScan.checked && !mScan.endSeen) {
        LoseRest(place, "file ends before its end marker", mSize);
    } else if (mScan.ended && mScan.unknown == 0 && mScan.endCount > mScan.chunks) {
        TPrefsLoss loss;
        loss.kind = TPrefsLoss::TKind::kUnplaced;
        loss.section = place.section;
        loss.count = mScan.endCount - mScan.chunks;
        Lose(loss, "the end marker counts chunks that are not there", mSize);
    }
}

// ---------------------------------------------------------------------------------------
// Whole chunks

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceChunk(const TPrefsPiece& piece, TPlace& place)
{
    switch (piece.tag) {
    case TPrefsTag::kInstall:
        return PlaceInstall(piece, place);
    case TPrefsTag::kUser:
        return PlaceUser(piece, place);
    case TPrefsTag::kPair:
        return PlacePair(piece, place);
    default:
        LoseRest(place, "unknown chunk", piece.at);
        return TStep::kEnd;
    }
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceInstall(const TPrefsPiece& piece, TPlace& place)
{
    place.section = LoweredText(PrefsText(mScan.Text(piece), piece.textSize));
    // A section without entries is kept too.
    const auto [entries, made] = mSections.try_emplace(place.section);
    place.entries = &entries->second;
    mItems += made ? 1 : 0;
    place.lastKey = TString();
    place.lastUser = -1;
    place.repeated = false;
    return TStep::kGoOn;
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
    place.entry = size_t(index);
    place.lastUser = index;
    place.lastKey = TString();
    place.repeated = false;
    SectionOf(place);
    return TStep::kGoOn;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceRepeatedUser(const TPrefsPiece& piece,
                                                              TPlace& place, long index)
{
    if (!RepeatsAreSafe()) {
        // What follows it, left out, may be any user's from this one on: a part put in
        // before the users it repeats leaves those after it unread.
        TPlace from = place;
        from.entry = size_t(index);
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
    place.entry = size_t(index);
    place.lastKey = TString();
    place.repeated = true;
    return TStep::kRepaired;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlacePair(const TPrefsPiece& piece, TPlace& place)
{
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
    const bool made = SectionOf(place)[place.entry].insert_or_assign(key, std::move(value)).second;
    mItems += made ? 1 : 0;
    place.lastKey = key;
    return TStep::kGoOn;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceRepeatedPair(TPlace& place, const TString& key,
                                                              TPrefsValue value, size_t at)
{
    place.lastKey = key;
    const TPrefsEntry& entry = SectionOf(place)[place.entry];
    const auto held = entry.find(key);
    if (held != entry.end() && held->second == value)
        return TStep::kGoOn;
    TPrefsLoss loss;
    loss.kind = TPrefsLoss::TKind::kValue;
    loss.section = place.section;
    loss.user = int(place.entry) - 1;
    loss.key = key;
    loss.shown.emplace_back(key, std::move(value));
    Lose(loss,
         held == entry.end()
             ? "a repeated user's value that was not read before is left out"
             : "a repeated user's value differs from the one read before; the first is kept",
         at);
    return TStep::kGoOn;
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
        LoseRest(place, "an install key chunk is damaged", piece.at);
        return TStep::kEnd;
    default:
        return PlaceUnknown(place, index);
    }
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceDamagedValue(const TPlace& place, size_t index)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    TPrefsLoss loss = LossAt(place, piece);
    loss.key = KeyOf(piece);
    if (loss.key.Length() > 0) {
        loss.kind = TPrefsLoss::TKind::kValue;
    } else {
        loss.before = NextKey(index);
        loss.atLeastOne = true;
    }
    Lose(loss, "a value's chunk is damaged", piece.at);
    return TStep::kGoOn;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceDamagedUser(const TPrefsPiece& piece,
                                                             TPlace& place)
{
    // As written, users follow from 0 within a section: the values after it are the next
    // user's.
    const long next = place.lastUser + 1;
    place.entry = size_t(next > TPrefsFormat::kMaxEntryIndex ? TPrefsFormat::kMaxEntryIndex : next);
    place.lastUser = long(place.entry);
    place.lastKey = TString();
    place.repeated = false;
    SectionOf(place);
    mLog.Line("a user chunk is damaged at byte %u; the values after it are taken as user %d's, "
              "the next one in the file's order",
              piece.at, int(place.entry) - 1);
    return TStep::kRepaired;
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceUnknown(TPlace& place, size_t& index)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    TPrefsLoss loss = LossAt(place, piece);
    const TString key = KeyOf(piece);
    if (key.Length() > 0) {
        // The span begins with this value's chunk.
        TPrefsLoss value = loss;
        value.kind = TPrefsLoss::TKind::kValue;
        value.key = key;
        Lose(value, "a value's chunk is damaged", piece.at);
        loss.after = key;
        place.lastKey = key;
    }
    if (piece.end >= mSize) {
        LoseRest(place, "damaged chunks to the end of the file", piece.at);
        return TStep::kEnd;
    }
    const long after = EntryAfter(index, place);
    if (after == kUntold) {
        // Whose the values after it are cannot be told: they are left out, never placed
        // under a user they may not belong to.
        LeaveOut(index, loss);
        return TStep::kGoOn;
    }
    return PlaceKnownSpan(place, index, loss, after);
}

TPrefsChunkPlacer::TStep TPrefsChunkPlacer::PlaceKnownSpan(TPlace& place, size_t index,
                                                           TPrefsLoss loss, long after)
{
    const TPrefsPiece& piece = mScan.pieces[index];
    // The span began in the current entry, or before any user of the section.
    const long first = place.lastUser < 0 ? -1 : long(place.entry);
    const TString next = NextKey(index);
    if (after == first && first < 0) {
        // Before any user of the section: nothing of a user was there.
        mLog.Line("damaged bytes at byte %u, before any user chunk; nothing lost", piece.at);
        return TStep::kRepaired;
    }
    if (after == first) {
        loss.before = next;
        // A chunk began there when its tag did, or when the end marker counts one more.
        const bool heldChunk =
            piece.exactTag || (mScan.ended && mScan.unknown == 1 && mScan.endCount > mScan.chunks);
        loss.atLeastOne = piece.textSize == 0 && heldChunk;
        Lose(loss, "damaged chunks", piece.at);
        return TStep::kGoOn;
    }
    const char* why = "damaged chunks, a user chunk among them";
    if (first >= 0)
        Lose(loss, why, piece.at);
    LoseUsers(place.section, int(first), int(after) - 1, next, why, piece.at);
    place.entry = size_t(after);
    place.lastUser = after;
    place.lastKey = TString();
    SectionOf(place);
    return TStep::kGoOn;
}

long TPrefsChunkPlacer::EntryAfter(size_t index, const TPlace& place)
{
    const TString next = NextKey(index);
    // A key that does not sort after the last one begins another user's values.
    const bool anotherUser =
        next.Length() > 0 && place.lastKey.Length() > 0 && !(place.lastKey < next);
    const long current = place.lastUser < 0 ? -1 : long(place.entry);
    long damagedUsers = 0;
    // Spans of unknown content stop this look, so the looks of two spans never overlap.
    for (size_t k = index + 1; k < mScan.pieces.size(); ++k) {
        const TPrefsPiece& piece = mScan.pieces[k];
        if (piece.damage == TPrefsDamage::kUser) {
            ++damagedUsers;
            continue;
        }
        if (piece.damage == TPrefsDamage::kValue ||
            (piece.damage == TPrefsDamage::kNone && piece.tag == TPrefsTag::kPair))
            continue;
        if (piece.damage != TPrefsDamage::kNone || piece.tag != TPrefsTag::kUser)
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

long TPrefsChunkPlacer::EntryByEndMarker(size_t index, const TPlace& place, bool anotherUser) const
{
    // The end marker's count tells how many chunks the span held, when it is the only
    // span whose content is not known.
    if (!mScan.ended || mScan.unknown != 1 || mScan.endCount < mScan.chunks)
        return kUntold;
    const long current = place.lastUser < 0 ? -1 : long(place.entry);
    const size_t held = mScan.endCount - mScan.chunks;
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
    while (k < pieces.size() && pieces[k].damage == TPrefsDamage::kValue)
        ++k;
    mKeyLook.from = index;
    mKeyLook.stop = k;
    mKeyLook.key = k < pieces.size() && pieces[k].damage == TPrefsDamage::kNone &&
                           pieces[k].tag == TPrefsTag::kPair
                       ? PrefsReadableKey(mScan.Text(pieces[k]), pieces[k].textSize)
                       : TString();
    return mKeyLook.key;
}

void TPrefsChunkPlacer::LeaveOut(size_t& index, TPrefsLoss& loss)
{
    const std::vector<TPrefsPiece>& pieces = mScan.pieces;
    size_t k = index + 1;
    for (; k < pieces.size(); ++k) {
        const TPrefsPiece& piece = pieces[k];
        if (piece.damage == TPrefsDamage::kNone && piece.tag != TPrefsTag::kPair)
            break;
        if (piece.damage != TPrefsDamage::kNone || piece.textSize < 2)
            continue;
        const uint8_t* p = mScan.Text(piece);
        const size_t keySize = ReadLE16(p);
        if (keySize == 0 || piece.textSize < keySize + 2)
            continue;
        loss.shown.emplace_back(PrefsText(p + 2, keySize - 1),
                                TPrefsValue(p + 2 + keySize, p + piece.textSize));
    }
    // What the span itself held is not all that is lost: no size rules anything out.
    loss.size = 0;
    const char* why = "damaged chunks; whose the values after them are cannot be told";
    const size_t at = pieces[index].at;
    const int user = loss.user;
    const TString section = loss.section;
    Lose(std::move(loss), why, at);
    if (k < pieces.size() && pieces[k].tag == TPrefsTag::kUser && UserIndexOf(pieces[k]) >= 0) {
        // Only the users before the next whole user chunk.
        LoseUsers(section, user + 1, int(UserIndexOf(pieces[k])) - 2, TString(), why, at);
    } else {
        TPrefsLoss later;
        later.kind = TPrefsLoss::TKind::kLater;
        later.section = section;
        later.user = user;
        Lose(later, why, at);
    }
    index = k - 1;
}

bool TPrefsChunkPlacer::RepeatsAreSafe() const
{
    // A damaged "USER" chunk is read as the next user in the file's order, which a
    // repeated part breaks.
    return mScan.ended && mScan.unknown == 0 && mScan.damagedUsers == 0 &&
           mScan.chunks > mScan.endCount;
}

// ---------------------------------------------------------------------------------------
// Losses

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

void TPrefsChunkPlacer::Lose(TPrefsLoss loss, const char* why, size_t at)
{
    if (mLog.IsFull())
        mLog.Count();
    else
        mLog.Line(
            "%s at byte %zu; lost %s of \"%s\"%s", why, at, Words(loss).CStr(), loss.section.CStr(),
            loss.shown.empty() ? ""
                               : " (the values the damage left readable are kept in the copy)");
    mLosses.push_back(std::move(loss));
}

TString TPrefsChunkPlacer::Words(const TPrefsLoss& loss)
{
    switch (loss.kind) {
    case TPrefsLoss::TKind::kFile:
        return "the whole file";
    case TPrefsLoss::TKind::kValue:
        return TString::Printf("the value \"%s\" of user %d", loss.key.CStr(), loss.user);
    case TPrefsLoss::TKind::kValues:
        return TString::Printf("%s values of user %d%s", loss.atLeastOne ? "one or more" : "any",
                               loss.user, KeyRange(loss).CStr());
    case TPrefsLoss::TKind::kLater:
        return TString::Printf("every user after user %d", loss.user);
    case TPrefsLoss::TKind::kUnplaced:
        return TString::Printf("%zu chunks, which cannot be told", loss.count);
    }
    return TString();
}

TString TPrefsChunkPlacer::KeyRange(const TPrefsLoss& loss)
{
    // An empty bound is the entry's first or last key: it is left unsaid.
    TString range;
    if (loss.after.Length() > 0)
        range += TString::Printf(" with keys after \"%s\"", loss.after.CStr());
    if (loss.before.Length() > 0)
        range +=
            TString::Printf("%s before \"%s\"", loss.after.Length() == 0 ? " with keys" : " and",
                            loss.before.CStr());
    return range;
}

void TPrefsChunkPlacer::LoseRest(const TPlace& place, const char* why, size_t at)
{
    TPrefsLoss values;
    values.kind = TPrefsLoss::TKind::kValues;
    values.section = place.section;
    values.user = int(place.entry) - 1;
    values.after = place.lastKey;
    Lose(values, why, at);
    TPrefsLoss later = values;
    later.kind = TPrefsLoss::TKind::kLater;
    later.after = TString();
    Lose(later, why, at);
}

void TPrefsChunkPlacer::LoseUsers(const TString& section, int from, int through,
                                  const TString& lastBefore, const char* why, size_t at)
{
    for (int user = from; user <= through; ++user) {
        TPrefsLoss loss;
        loss.kind = TPrefsLoss::TKind::kValues;
        loss.section = section;
        loss.user = user;
        loss.before = user == through ? lastBefore : TString();
        Lose(loss, why, at);
    }
}

TPrefsSection& TPrefsChunkPlacer::SectionOf(TPlace& place)
{
    if (place.entries == nullptr) {
        const auto [entries, made] = mSections.try_emplace(place.section);
        place.entries = &entries->second;
        mItems += made ? 1 : 0;
    }
    if (place.entries->size() < place.entry + 1) {
        mItems += place.entry + 1 - place.entries->size();
        place.entries->resize(place.entry + 1);
    }
    return *place.entries;
}
