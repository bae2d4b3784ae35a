#include "game/core/anim/ListTables.h"

#include "engine/script/TLuaTable.h"

namespace YOLT::Core::Tweening {

void ForEachListTable(TLuaTable& list, const std::function<void(TLuaTable& entry)>& visit)
{
    for (double index = 1; list.PushFieldByIndex(index); ++index) {
        TLuaTable entry(list.GetState()); // takes the pushed value off the stack
        if (entry.IsTable())
            visit(entry);
    }
}

} // namespace YOLT::Core::Tweening
