/*
 * Reads the property id an ease drives from its script table; without a table the target stays 0,
 * which means all properties.
 */
#include "game/core/anim/Tween.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"

#include <cstdint>

namespace YOLT::Core::Tweening {

Tween::Tween(TLuaTable* table)
{
    if (table != nullptr)
        mTarget = LuaBinding::ToInteger<int32_t>(table->GetNumber("target", 0));
}

} // namespace YOLT::Core::Tweening
