#pragma once

// Hides every window it visits and goes on: the instructions hide a how-to page's
// roll-over pictures with it until the page's buttons show them.

#include "engine/ui/window/TWindowSpider.h"

namespace YOLT::Velmora {

class InstructionsSpider final : public TWindowSpider
{
public:
    bool Visit(TWindow* window) override;
};

} // namespace YOLT::Velmora
