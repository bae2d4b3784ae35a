/*
 * Builds once a table of the eleven customer kinds, holding each class's name, creator and class
 * id, and looks a kind up by its enum value.
 */
#include "game/spa/customers/kinds/CustomerKindCatalog.h"

#include "game/spa/customers/kinds/CustomerBusinessWoman.h"
#include "game/spa/customers/kinds/CustomerBusinessman.h"
#include "game/spa/customers/kinds/CustomerHippie.h"
#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"
#include "game/spa/customers/kinds/CustomerMetrosexual.h"
#include "game/spa/customers/kinds/CustomerMother.h"
#include "game/spa/customers/kinds/CustomerMrMuscles.h"
#include "game/spa/customers/kinds/CustomerOldLadie.h"
#include "game/spa/customers/kinds/CustomerOldMan.h"
#include "game/spa/customers/kinds/CustomerPregnantWoman.h"
#include "game/spa/customers/kinds/CustomerYoungBoy.h"

#include <array>
#include <cstddef>

namespace YOLT::Velmora {
namespace {

template <class Kind> CustomerKindInfo Info(CustomerKind kind)
{
    // className takes what Kind::TypeId returns, and typeId takes the address of that function.
    return {kind, Kind::TypeId(), &Kind::Create, &Kind::TypeId};
}

} // namespace

const CustomerKindInfo& GetCustomerKindInfo(CustomerKind kind)
{
    using K = CustomerKind;
    // Entries must follow CustomerKind's order, because the enum value is used as the index; the
    // static array is built on the first call.
    static const std::array<CustomerKindInfo, kCustomerKindCount> kKinds = {{
        Info<CustomerBusinessman>(K::Businessman),
        Info<CustomerBusinessWoman>(K::BusinessWoman),
        Info<CustomerOldLadie>(K::OldLadie),
        Info<CustomerHippie>(K::Hippie),
        Info<CustomerHollywoodTwins>(K::HollywoodTwins),
        Info<CustomerMetrosexual>(K::Metrosexual),
        Info<CustomerMother>(K::Mother),
        Info<CustomerMrMuscles>(K::MrMuscles),
        Info<CustomerOldMan>(K::OldMan),
        Info<CustomerPregnantWoman>(K::PregnantWoman),
        Info<CustomerYoungBoy>(K::YoungBoy),
    }};
    const auto index = static_cast<size_t>(kind);
    // A value out of range falls back to entry 0, the businessman. A negative kind turns into a
    // huge size_t, and 11 is one past the end.
    return kKinds[index < kKinds.size() ? index : 0];
}

} // namespace YOLT::Velmora
