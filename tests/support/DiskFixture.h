#pragma once

// Files of the machine that tests open through the engine's file layer. A "::" path stays
// inside the working folder, so a file elsewhere (a fixture of the source tree, a picture
// of the build tree, a device) is given a path-map key of its own, as a scanned asset is.
// The key lives in the process-wide path map: register it inside an EngineStateTest,
// after the fixture is built.

#include "engine/foundation/files/TPathMap.h"

#include <string>

// Maps "fixture:" + diskPath to diskPath and returns that name; the file need not exist
// (a missing one fails to open, as any map entry whose file is gone).
inline std::string DiskFixture(const std::string& diskPath)
{
    const TString name(("fixture:" + diskPath).c_str());
    TString key = name;
    key.MakeLower();
    TPathMap::Get().Set(key, diskPath.c_str());
    return name.CStr();
}
