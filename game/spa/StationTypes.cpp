/*
 * Registers a creator for each of the fifteen station kinds with the entity registry. Each is
 * keyed by the kind's TypeId and built through LevelCreators::CreateStation for that kind.
 */
#include "game/spa/StationTypes.h"

#include "game/core/entity/EntityRegistry.h"
#include "game/spa/ambient/StationIncense.h"
#include "game/spa/ambient/StationRadio.h"
#include "game/spa/food/StationFoodTable.h"
#include "game/spa/level/LevelCreators.h"
#include "game/spa/stations/kinds/StationCashRegister.h"
#include "game/spa/stations/kinds/StationCashRegisterSlot.h"
#include "game/spa/stations/kinds/StationChangingRoomIn.h"
#include "game/spa/stations/kinds/StationChangingRoomOut.h"
#include "game/spa/stations/kinds/StationJacuzzi.h"
#include "game/spa/stations/kinds/StationMassageTable.h"
#include "game/spa/stations/kinds/StationRestRoom.h"
#include "game/spa/stations/kinds/StationShiatsuMat.h"
#include "game/spa/stations/kinds/StationShower.h"
#include "game/spa/stations/kinds/StationTreatmentChair.h"
#include "game/spa/stations/kinds/StationTreatmentTable.h"
#include "game/spa/stations/kinds/StationWaitingChair.h"

namespace YOLT::Velmora {
namespace {

// A single instantiation per kind takes both the registry key and the creator from the same type,
// so the two always name the same class.
template <class Kind> void Register()
{
    // Unlike the worker and ambient registrations, there is no Find check here, so what a repeated
    // call does is left to EntityRegistry::Register.
    Core::EntityRegistry::Instance().Register(Kind::TypeId(), &LevelCreators::CreateStation<Kind>);
}

} // namespace

void RegisterStationTypes()
{
    // Adding a station kind takes an include above and one line here.
    Register<StationWaitingChair>();
    Register<StationChangingRoomIn>();
    Register<StationTreatmentChair>();
    Register<StationMassageTable>();
    Register<StationShiatsuMat>();
    Register<StationShower>();
    Register<StationJacuzzi>();
    Register<StationChangingRoomOut>();
    Register<StationRestRoom>();
    Register<StationCashRegister>();
    Register<StationCashRegisterSlot>();
    Register<StationTreatmentTable>();
    Register<StationFoodTable>();
    Register<StationIncense>();
    Register<StationRadio>();
}

} // namespace YOLT::Velmora
