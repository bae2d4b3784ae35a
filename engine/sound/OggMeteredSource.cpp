#include "engine/sound/OggMeteredSource.h"

#include "engine/foundation/core/TWorkAccount.h"

#include <cerrno>
#include <cstdint>

size_t OggMeteredRead(void* destination, size_t size, size_t count, void* metered)
{
    auto* record = static_cast<OggMeteredSource*>(metered);
    if (size == 0 || count == 0)
        return 0;
    // Counted in elements of size bytes, each costing size x byteCost units, paid before
    // the read; what it did not read is given back.
    TWorkAccount& work = *record->work;
    const size_t cost = size <= SIZE_MAX / record->byteCost ? size * record->byteCost : SIZE_MAX;
    const size_t most = SIZE_MAX / cost;
    const size_t wanted = count < most ? count : most;
    const size_t paid = work.Charge(kOggStepWork) ? work.ChargeUpTo(wanted * cost) : 0;
    const size_t allowed = paid / cost;
    if (allowed == 0) {
        work.Refund(paid);
        // NOTE: a read error, not an end: vorbisfile looks back from an end for a page, and
        // with nothing to read it would look for ever (it reads errno after an empty read).
        errno = EDQUOT;
        return 0;
    }
    const size_t got = record->calls.read(destination, size, allowed, record->source);
    work.Refund(paid - got * cost);
    return got;
}

int OggMeteredSeek(void* metered, int64_t offset, int whence)
{
    auto* record = static_cast<OggMeteredSource*>(metered);
    if (!record->work->Charge(kOggStepWork))
        return -1;
    return record->calls.seek(record->source, offset, whence);
}

int OggMeteredClose(void* metered)
{
    auto* record = static_cast<OggMeteredSource*>(metered);
    const int result = record->calls.close(record->source);
    delete record;
    return result;
}

long OggMeteredTell(void* metered)
{
    auto* record = static_cast<OggMeteredSource*>(metered);
    return record->calls.tell(record->source);
}
