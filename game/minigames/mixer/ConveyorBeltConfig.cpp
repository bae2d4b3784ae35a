#include "game/minigames/mixer/ConveyorBeltConfig.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

ConveyorBeltConfig ReadConveyorBeltConfig(TLuaTable& table)
{
    const auto number = [&](const char* key) { return static_cast<float>(table.GetNumber(key)); };
    ConveyorBeltConfig config;
    config.tileTexture = table.GetString("tileTexture");
    config.bottleTexture = table.GetString("bottleTexture");
    config.bottleContentTexture = table.GetString("bottleContentTexture");
    config.slideTexture = table.GetString("slideTexture");
    config.x = number("x");
    config.y = number("y");
    config.dispenserPos = number("dispenserPos");
    config.slidePosX = number("slidePosX");
    config.slidePosY = number("slidePosY");
    config.slideFinalPosY = number("slideFinalPosY");
    config.conveyorSpeed = number("conveyorSpeed");
    config.maxBottles = std::max(1, LuaBinding::ToInteger<int32_t>(table.GetNumber("maxBottles")));
    config.fallPosition = number("fallPosition");
    config.bottleAcceleration = number("bottleAcceleration");
    config.bottleUpSpeed = number("bottleUpSpeed");
    config.bottleUpSpeedIncreaseRate = number("bottleUpSpeedIncreaseRate");
    return config;
}

} // namespace YOLT::MixerMinigame
