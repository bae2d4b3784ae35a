#include "engine/foundation/prefs/TPrefsChunkReader.h"

#include "engine/foundation/prefs/TPrefsChunkPlacer.h"
#include "engine/foundation/prefs/TPrefsDamageLog.h"

TPrefsChunkReader::TPrefsChunkReader(EncryptionWrapper& cipher, const TString& fileName)
    : mCipher(cipher), mFileName(fileName)
{
}

bool TPrefsChunkReader::Read(const uint8_t* data, size_t size, TPrefsSections& sections,
                             std::vector<TPrefsLoss>& losses, TString& leadingKey)
{
    TPrefsDamageLog log(mFileName);
    if (size > TPrefsFormat::kMaxFileSize) {
        log.Always("larger than %zu bytes; only those are read", TPrefsFormat::kMaxFileSize);
        size = TPrefsFormat::kMaxFileSize;
    }
    TWorkAccount account(size, TPrefsFormat::kReadWork);
    const TPrefsScan scan = TPrefsChunkScanner(mCipher, account, log, data, size).Scan();
    TPrefsChunkPlacer::TPlaced placed;
    if (!scan.stopped)
        placed = TPrefsChunkPlacer(scan, size, sections, losses, account, log).Place();
    mStopped = scan.stopped || placed.stopped;
    mRepaired = !mStopped && (scan.repaired || placed.repaired);
    mWork = account.Spent();
    leadingKey = placed.leadingKey;
    log.Close();
    return placed.read && !mStopped;
}
