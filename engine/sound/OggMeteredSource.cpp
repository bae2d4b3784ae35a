#include "engine/sound/OggMeteredSource.h"

#include "engine/sound/TSoundLoadWork.h"

#include <cerrno>
#include <cstdint>

size_t OggMeteredRead(void* destination, size_t size, size_t count, void* metered)
{
    auto* record = static_cast<OggMeteredSource*>(metered);
    if (size == 0 || count == 0)
        return 0;
    // Counted in elements of size bytes, each costing size x byteCost units.
    const int64_t cost = static_cast<int64_t>(size) * record->byteCost;
    const int64_t most = INT64_MAX / cost;
    const int64_t wanted = static_cast<int64_t>(count) < most ? static_cast<int64_t>(count) : most;
    const int64_t allowed = record->work->Charge(TSoundLoadWork::kStepWork)
                                ? record->work->Allow(wanted * cost) / cost
                                : 0;
    if (allowed == 0) {
        // NOTE: a read error, not an end: vorbisfile looks back from an end for a page, and
        // with nothing to read it would look for ever (it reads errno after an empty read).
        errno = EDQUOT;
        return 0;
    }
    const size_t got =
        record->calls.read(destination, size, static_cast<size_t>(allowed), record->source);
    record->work->Charge(static_cast<int64_t>(got) * cost);
    return got;
}

int OggMeteredSeek(void* metered, int64_t offset, int whence)
{
    auto* record = static_cast<OggMeteredSource*>(metered);
    if (!record->work->Charge(TSoundLoadWork::kStepWork))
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
