#pragma once

// The massage helper: a plain worker whom the massage table calls when a customer
// arrives. Body: "common/characters/massagehelper/massagehelper". Scripts never look her
// up by name, so her class name stays the worker's.

#include "game/core/script/Identified.h"
#include "game/spa/workers/Worker.h"

namespace YOLT::Velmora {

class MassageHelper : public Core::Identified<Worker, "MassageHelper">
{
public:
    static constexpr const char* kAnimation = "common/characters/massagehelper/massagehelper";

    explicit MassageHelper(SpaFloor* floor);

    const char* GetClassName() const override { return Worker::GetClassName(); }
};

} // namespace YOLT::Velmora
