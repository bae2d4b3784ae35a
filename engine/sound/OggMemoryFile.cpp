/*
 * Holds a whole Ogg file in memory and serves the decoder's callbacks from it. ReadOggMemoryFile
 * fills the record from a TFile in chunks paid for from a work account. The read, seek and tell
 * callbacks then move position over bytes, keeping it within 0..size, so the unsigned subtraction
 * in OggMemoryRead never goes below zero.
 */
#include "engine/sound/OggMemoryFile.h"

#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/files/TFile.h"
#include "engine/sound/OggFileSource.h"
#include "engine/sound/OggMeteredSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

OggMemoryFile* ReadOggMemoryFile(TFile* file, TWorkAccount& work)
{
    auto* memory = new OggMemoryFile();
    // Room for the rest of the file at once, so that the copy grows by no copies of its own.
    memory->bytes.reserve(static_cast<size_t>(OggFileBytesLeft(file)));
    uint8_t chunk[65536];
    for (;;) {
        // Each round pays for one step plus up to a chunk. For example, paying 1000 reads at most
        // 936 bytes, and if 500 arrive, 436 is refunded while the step and the 500 stay spent. A
        // payment of at most one step reads nothing and ends the loop.
        const size_t paid = work.ChargeUpTo(sizeof chunk + kOggStepWork);
        const size_t got =
            paid > kOggStepWork ? FileRead(chunk, 1, paid - kOggStepWork, file) : size_t{0};
        work.Refund(paid - std::min(paid, kOggStepWork + got));
        if (got == 0)
            break;
        memory->bytes.insert(memory->bytes.end(), chunk, chunk + got);
    }
    FileClose(file);
    return memory;
}

size_t OggMemoryRead(void* destination, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<OggMemoryFile*>(source);
    if (size != 0 && count > SIZE_MAX / size)
        count = SIZE_MAX / size;
    const size_t left = memory->bytes.size() - memory->position;
    const size_t bytes = std::min(size * count, left);
    if (bytes > 0)
        std::memcpy(destination, memory->bytes.data() + memory->position, bytes);
    memory->position += bytes;
    return bytes;
}

int OggMemorySeek(void* source, int64_t offset, int whence)
{
    auto* memory = static_cast<OggMemoryFile*>(source);
    const auto size = static_cast<int64_t>(memory->bytes.size());
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<int64_t>(memory->position);
        break;
    case SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    // Clamped before adding, so that no offset can overflow the sum.
    const int64_t target = base + std::clamp(offset, -size, size);
    memory->position = static_cast<size_t>(std::clamp<int64_t>(target, 0, size));
    return 0;
}

int OggMemoryClose(void* source)
{
    delete static_cast<OggMemoryFile*>(source);
    return 0;
}

long OggMemoryTell(void* source)
{
    return static_cast<long>(static_cast<OggMemoryFile*>(source)->position);
}
