#pragma once

// The dressing screen's registration: the activity "CustomizeJadeGame" and the Lua
// creators "CustomizableJade" and "DressItemPalette". It has no window classes of its own.

namespace YOLT::CustomizationMinigame {

void RegisterCustomizationTypes();

} // namespace YOLT::CustomizationMinigame
