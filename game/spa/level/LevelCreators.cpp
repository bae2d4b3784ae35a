/*
 * Script-facing creators that hand the current BaseLevel to the construction of decorations,
 * treatments and treatment bins. With no current level they pass null, and a decoration gets the
 * level's activity rather than the level itself.
 */
#include "game/spa/level/LevelCreators.h"

#include "game/spa/decorations/Decoration.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/treatments/TreatmentBin.h"

namespace YOLT::Velmora {

void LevelCreators::CreateDecoration(TLuaTable* table)
{
    BaseLevel* level = BaseLevel::GetCurrent();
    Decoration::CreateFromScript(level != nullptr ? &level->GetActivity() : nullptr, table);
}

void LevelCreators::CreateTreatment(TLuaTable* table)
{
    Treatment::CreateFromScript(BaseLevel::GetCurrent(), table);
}

void LevelCreators::CreateTreatmentBin(TLuaTable* table)
{
    TreatmentBin::CreateFromScript(BaseLevel::GetCurrent(), table);
}

} // namespace YOLT::Velmora
