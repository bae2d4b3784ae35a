#include "engine/sound/VorbisSetupCost.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kSetupPacketType = 5;
constexpr size_t kSignatureBytes = 7; // the packet type and "vorbis"
constexpr uint32_t kCodebookSync = 0x564342;
// What one partition value of a residue's map takes beyond its classes: its pointer and
// the allocation of its classes.
constexpr size_t kPartitionValueWork = 32;

// Reads bits as Vorbis packs them: each byte from its lowest bit up. Once a read runs past
// the end every later read fails too.
class TBits
{
public:
    TBits(const uint8_t* bytes, size_t size) : mBytes(bytes), mBits(size * 8) {}

    // The next count (0 to 32) bits as a number; false past the end.
    bool Read(int count, uint32_t& value)
    {
        value = 0;
        if (!Has(static_cast<size_t>(count)))
            return false;
        for (int i = 0; i < count; ++i, ++mAt)
            value |= static_cast<uint32_t>(mBytes[mAt >> 3] >> (mAt & 7) & 1) << i;
        return true;
    }
    // Passes count bits over; false past the end.
    bool Skip(size_t count)
    {
        if (!Has(count))
            return false;
        mAt += count;
        return true;
    }

private:
    bool Has(size_t count)
    {
        mFailed = mFailed || mBits - mAt < count;
        return !mFailed;
    }

    const uint8_t* mBytes;
    size_t mBits;
    size_t mAt = 0;
    bool mFailed = false;
};

// A codebook as a residue's map needs it.
struct TBook
{
    size_t entries = 0;
    size_t dimensions = 0;
};

void Add(size_t& total, size_t more)
{
    total = more > SIZE_MAX - total ? SIZE_MAX : total + more;
}

size_t Times(size_t a, size_t b)
{
    return b != 0 && a > SIZE_MAX / b ? SIZE_MAX : a * b;
}

// The bits that hold a number below value + 1.
int BitsOf(size_t value)
{
    int bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

// The greatest r with r^dimensions <= entries (a lookup of type 1 holds r values), 0 for
// no entries or no dimensions.
size_t Lookup1Values(size_t entries, size_t dimensions)
{
    if (entries == 0 || dimensions == 0)
        return 0;
    const auto fits = [&](size_t r) { // r >= 2: at most 24 steps
        size_t power = 1;
        for (size_t i = 0; i < dimensions; ++i) {
            if (power > entries / r)
                return false;
            power *= r;
        }
        return true;
    };
    size_t low = 1;
    size_t high = entries;
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// Reads the lengths of a codebook's entries into used (the entries with a code); false
// where the header ends or breaks off.
bool ReadLengths(TBits& bits, size_t entries, size_t& used)
{
    uint32_t ordered = 0;
    if (!bits.Read(1, ordered))
        return false;
    if (ordered != 0) {
        // Runs of entries of one length, each run one longer: 32 runs at most.
        uint32_t length = 0;
        if (!bits.Read(5, length))
            return false;
        for (size_t entry = 0; entry < entries; ++length) {
            uint32_t count = 0;
            if (length >= 32 || !bits.Read(BitsOf(entries - entry), count) ||
                count > entries - entry)
                return false;
            entry += count;
        }
        used = entries;
        return true;
    }
    uint32_t sparse = 0;
    if (!bits.Read(1, sparse))
        return false;
    // Each entry takes a bit at least, so the header's end ends this.
    for (size_t entry = 0; entry < entries; ++entry) {
        uint32_t present = 1;
        uint32_t length = 0;
        if ((sparse != 0 && !bits.Read(1, present)) || (present != 0 && !bits.Read(5, length)))
            return false;
        used += present;
    }
    return true;
}

// Reads a codebook into book, adding its work to cost; false where the header ends or
// breaks off (the entries are counted once their number is read: the decoder makes room
// for them before it reads on).
bool ReadBook(TBits& bits, TBook& book, VorbisSetupCost::TCost& cost)
{
    uint32_t sync = 0;
    uint32_t dimensions = 0;
    uint32_t entries = 0;
    if (!bits.Read(24, sync) || sync != kCodebookSync || !bits.Read(16, dimensions) ||
        !bits.Read(24, entries))
        return false;
    book = {entries, dimensions};
    Add(cost.work, Times(entries, VorbisSetupCost::kEntryWork));
    size_t used = 0;
    uint32_t lookup = 0;
    if (!ReadLengths(bits, entries, used) || !bits.Read(4, lookup) || lookup > 2)
        return false;
    if (lookup != 0) {
        uint32_t minimum = 0;
        uint32_t delta = 0;
        uint32_t valueBits = 0;
        uint32_t sequence = 0;
        if (!bits.Read(32, minimum) || !bits.Read(32, delta) || !bits.Read(4, valueBits) ||
            !bits.Read(1, sequence))
            return false;
        const size_t values =
            lookup == 1 ? Lookup1Values(entries, dimensions) : Times(entries, dimensions);
        if (!bits.Skip(Times(values, valueBits + 1)))
            return false;
        // The values as stated, and a float for each dimension of each used entry.
        Add(cost.work, Times(values, sizeof(long)));
        Add(cost.work, Times(Times(used, dimensions), sizeof(float)));
    }
    cost.largestBook = used > cost.largestBook ? used : cost.largestBook;
    return true;
}

// Reads a floor, adding its work to cost; false where the header ends or breaks off.
bool ReadFloor(TBits& bits, VorbisSetupCost::TCost& cost)
{
    uint32_t type = 0;
    uint32_t value = 0;
    if (!bits.Read(16, type) || type > 1)
        return false;
    Add(cost.work, type == 0 ? VorbisSetupCost::kCurveFloorWork : VorbisSetupCost::kFloorWork);
    if (type == 0) {
        // Order, rate, bark map size, amplitude bits and offset; then its books.
        uint32_t books = 0;
        return bits.Skip(8 + 16 + 16 + 6 + 8) && bits.Read(4, books) && bits.Skip((books + 1) * 8);
    }
    uint32_t partitions = 0;
    if (!bits.Read(5, partitions))
        return false;
    std::vector<uint32_t> classOf(partitions);
    uint32_t classes = 0;
    for (uint32_t& partitionClass : classOf) {
        if (!bits.Read(4, partitionClass))
            return false;
        classes = partitionClass + 1 > classes ? partitionClass + 1 : classes;
    }
    std::vector<uint32_t> dimensions(classes);
    for (uint32_t& classDimensions : dimensions) {
        uint32_t subclasses = 0;
        if (!bits.Read(3, classDimensions) || !bits.Read(2, subclasses) ||
            (subclasses != 0 && !bits.Skip(8)) || !bits.Skip((size_t{1} << subclasses) * 8))
            return false;
        ++classDimensions;
    }
    uint32_t rangeBits = 0;
    if (!bits.Read(2, value) || !bits.Read(4, rangeBits))
        return false;
    for (const uint32_t partitionClass : classOf)
        if (!bits.Skip(size_t{dimensions[partitionClass]} * rangeBits))
            return false;
    return true;
}

// Reads a residue, adding its work to cost; false where the header ends or breaks off.
bool ReadResidue(TBits& bits, const std::vector<TBook>& books, VorbisSetupCost::TCost& cost)
{
    uint32_t type = 0;
    uint32_t classifications = 0;
    uint32_t groupBook = 0;
    // Begin, end and partition size before the classifications.
    if (!bits.Read(16, type) || type > 2 || !bits.Skip(24 + 24 + 24) ||
        !bits.Read(6, classifications) || !bits.Read(8, groupBook))
        return false;
    ++classifications;
    // Each classification's stages, then a book for each stage.
    size_t stages = 0;
    for (uint32_t i = 0; i < classifications; ++i) {
        uint32_t low = 0;
        uint32_t more = 0;
        uint32_t high = 0;
        if (!bits.Read(3, low) || !bits.Read(1, more) || (more != 0 && !bits.Read(5, high)))
            return false;
        for (uint32_t cascade = high << 3 | low; cascade != 0; cascade >>= 1)
            stages += cascade & 1;
    }
    if (!bits.Skip(stages * 8))
        return false;
    if (groupBook >= books.size() || books[groupBook].dimensions == 0)
        return false;
    // Its map holds classifications^dimensions partition values, each the classes of as
    // many dimensions; the decoder refuses more values than the book has entries.
    const TBook& group = books[groupBook];
    size_t values = 1;
    for (size_t i = 0; i < group.dimensions; ++i) {
        values *= classifications;
        if (values > group.entries)
            return false;
    }
    Add(cost.work, VorbisSetupCost::kResidueWork);
    Add(cost.work,
        Times(values, group.dimensions * sizeof(int) + sizeof(int*) + kPartitionValueWork));
    return true;
}

} // namespace

VorbisSetupCost::TCost VorbisSetupCost::Of(const uint8_t* packet, size_t bytes)
{
    TCost cost;
    if (bytes < kSignatureBytes || packet[0] != kSetupPacketType ||
        std::memcmp(packet + 1, "vorbis", kSignatureBytes - 1) != 0)
        return cost;
    cost.isSetup = true;
    TBits bits(packet + kSignatureBytes, bytes - kSignatureBytes);
    uint32_t count = 0;
    if (!bits.Read(8, count))
        return cost;
    std::vector<TBook> books(count + 1);
    for (TBook& book : books)
        if (!ReadBook(bits, book, cost))
            return cost;
    // The time transforms (a placeholder each), then the floors and the residues.
    uint32_t times = 0;
    uint32_t floors = 0;
    if (!bits.Read(6, times) || !bits.Skip((times + 1) * 16) || !bits.Read(6, floors))
        return cost;
    for (uint32_t i = 0; i <= floors; ++i)
        if (!ReadFloor(bits, cost))
            return cost;
    uint32_t residues = 0;
    if (!bits.Read(6, residues))
        return cost;
    for (uint32_t i = 0; i <= residues; ++i)
        if (!ReadResidue(bits, books, cost))
            return cost;
    return cost;
}
