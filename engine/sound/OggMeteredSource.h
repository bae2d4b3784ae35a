#pragma once

// A data source for the decoder's callbacks (ov_open_callbacks) around another one (an
// OggMemoryFile, or an open engine file: OggMemoryFile.h, OggFileSource.h) that makes the
// decoder pay a load's work account (TWorkAccount, TSoundData::kLoadWork) for what it
// reads: each read pays for a step (kOggStepWork) and byteCost units a byte it hands over,
// each seek for a step. byteCost is
// what the page scan found a byte of this file costs to search for pages (OggPageScan):
// the decoder's own search, libogg's too, does the same work on what it reads. A read the
// account cannot pay for in full gets what is left, and the next one a read error
// (EDQUOT); a seek it cannot pay for fails. Outside a load the account has no bound and
// pays for everything. The decoder owns the record once it opened it and frees it, with the
// source inside, through OggMeteredClose.

#include <cstddef>
#include <cstdint>

class TWorkAccount;

// What a call to the decoder, a read or a seek costs a load beyond the bytes it moves.
constexpr size_t kOggStepWork = 64;

// The operations of the source inside, with the signatures of the decoder's callbacks.
struct OggSourceCalls
{
    size_t (*read)(void* destination, size_t size, size_t count, void* source);
    int (*seek)(void* source, int64_t offset, int whence);
    int (*close)(void* source);
    long (*tell)(void* source);
};

struct OggMeteredSource
{
    void* source; // owned: closed by OggMeteredClose
    OggSourceCalls calls;
    TWorkAccount* work; // outlives the record
    size_t byteCost;    // at least 1
};

size_t OggMeteredRead(void* destination, size_t size, size_t count, void* metered);
int OggMeteredSeek(void* metered, int64_t offset, int whence);
// Closes the source inside and frees the record. Returns the source's answer.
int OggMeteredClose(void* metered);
long OggMeteredTell(void* metered);
