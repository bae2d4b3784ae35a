/*
 * Reads the chunk form of a preferences file by first capping the size and opening one work
 * account for the whole read. It then scans the bytes into pieces and, unless the scan stopped,
 * places them into sections, folding both steps' flags, the work spent, the leading key and the
 * losses into one result.
 */
#include "engine/foundation/prefs/TPrefsChunkReader.h"

#include "engine/foundation/prefs/TPrefsChunkPlacer.h"
#include "engine/foundation/prefs/TPrefsDamageLog.h"
#include "engine/foundation/prefs/TPrefsLossList.h"

TPrefsChunkReader::TPrefsChunkReader(EncryptionWrapper& cipher, const TString& fileName)
    : mCipher(cipher), mFileName(fileName)
{
}

TPrefsChunkReader::TResult TPrefsChunkReader::Read(const uint8_t* data, size_t size,
                                                   const TString& installKey,
                                                   TPrefsSections& sections)
{
    TPrefsDamageLog log(mFileName);
    // Capped before the account is opened, so the work limit follows the bytes actually read.
    if (size > TPrefsFormat::kMaxFileSize) {
        log.Always("larger than %zu bytes; only those are read", TPrefsFormat::kMaxFileSize);
        size = TPrefsFormat::kMaxFileSize;
    }
    TWorkAccount account(size, TPrefsFormat::kReadWork);
    TPrefsLossList losses(log);
    const TPrefsScan scan = TPrefsChunkScanner(mCipher, account, log, data, size).Scan();
    TPrefsChunkPlacer::TPlaced placed;
    // When the scan stopped, placed keeps its defaults and nothing is placed.
    if (!scan.stopped)
        placed = TPrefsChunkPlacer(scan, size, installKey, sections, losses, account, log).Place();
    TResult result;
    result.stopped = scan.stopped || placed.stopped;
    // A stop clears read and repaired, so IsWhole is false for any stopped read.
    result.read = placed.read && !result.stopped;
    result.repaired = !result.stopped && (scan.repaired || placed.repaired);
    result.work = account.Spent();
    result.leadingKey = placed.leadingKey;
    result.losses = losses.Take();
    log.Close();
    return result;
}
