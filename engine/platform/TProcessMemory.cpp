/*
 * Binds the platform interface to the POSIX backend, both for the resident-set reader and for
 * trimming the heap.
 */
#include "engine/platform/TProcessMemory.h"

#include "engine/platform/posix/TPosixProcessMemory.h"

std::unique_ptr<TProcessMemory> TProcessMemory::Create()
{
    return std::make_unique<TPosixProcessMemory>();
}

void TProcessMemory::ReturnFreeMemory()
{
    TPosixProcessMemory::TrimHeap();
}
