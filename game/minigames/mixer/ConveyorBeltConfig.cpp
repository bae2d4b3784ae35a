/*
 * Builds the band's settings from a script table. Each number goes through ContentReader with a
 * default and an allowed range: places share Core::kPlaceRange through the place helper,
 * accelerations and bounce speeds share kBeltSpeedRange through the speed helper, and names are
 * read as strings.
 */
#include "game/minigames/mixer/ConveyorBeltConfig.h"

#include "game/core/script/ContentReader.h"

namespace YOLT::MixerMinigame {

ConveyorBeltConfig ReadConveyorBeltConfig(const Core::ContentReader& table)
{
    const auto place = [&](const char* key) { return table.Float(key, 0, Core::kPlaceRange); };
    const auto speed = [&](const char* key) { return table.Float(key, 0, kBeltSpeedRange); };
    ConveyorBeltConfig config;
    config.tileTexture = table.String("tileTexture");
    config.bottleTexture = table.String("bottleTexture");
    config.bottleContentTexture = table.String("bottleContentTexture");
    config.slideTexture = table.String("slideTexture");
    config.x = place("x");
    config.y = place("y");
    config.dispenserPos = place("dispenserPos");
    config.slidePosX = place("slidePosX");
    config.slidePosY = place("slidePosY");
    config.slideFinalPosY = place("slideFinalPosY");
    // The lower bound of 0 means the belt speed cannot be negative; the upper bound is the shared
    // speed limit.
    config.conveyorSpeed = table.Float("conveyorSpeed", 0, {0.0, kBeltSpeedRange.high});
    // The default is 1, since a stack must hold at least one bottle.
    config.maxBottles = table.Integer("maxBottles", 1, kMaxBottlesRange);
    config.fallPosition = place("fallPosition");
    config.bottleAcceleration = speed("bottleAcceleration");
    config.bottleUpSpeed = speed("bottleUpSpeed");
    // Read with the speed range, so it may be negative as well as positive.
    config.bottleUpSpeedIncreaseRate = speed("bottleUpSpeedIncreaseRate");
    return config;
}

} // namespace YOLT::MixerMinigame
