#pragma once

// Walks the list part of a script table (entries 1, 2, ... up to the first nil) and
// hands each entry that is itself a table to visit, in list order; other entries are
// skipped. The key frames, their eases and the curve points are read this way.

#include <functional>

class TLuaTable;

namespace YOLT::Core::Tweening {

void ForEachListTable(TLuaTable& list, const std::function<void(TLuaTable& entry)>& visit);

} // namespace YOLT::Core::Tweening
