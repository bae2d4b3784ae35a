-- The Mixer's workshop, common to every tier: the paint pot on the left of the work
-- table, the three mixing jars beside it, the conveyor band down the right-hand wall with
-- its copper pipe, and the HUD (the sand clock and the score at the top). The tier
-- scripts (mixer1.lua to mixer3.lua) add the wheels.

dispenser = { x = 190, y = 520, spoonOffsetX = 12, spoonOffsetY = -62 }

mixingTool = { x = 410, y = 525, spaceBetweenX = 105 }

conveyorBelt = {
    x = 742, y = 40,
    tileTexture = "level/mixer/texture/belt_tile.png",
    bottleTexture = "level/mixer/texture/bottle.png",
    bottleContentTexture = "level/mixer/texture/bottle_content.png",
    slideTexture = "level/mixer/texture/slide.png",
    conveyorSpeed = 140,
    dispenserPos = 110,
    slidePosX = 0, slidePosY = 412, slideFinalPosY = 372,
    maxBottles = 3,
    fallPosition = 240,
    bottleAcceleration = 900,
    bottleUpSpeed = -220,
    bottleUpSpeedIncreaseRate = 90,
}

pipes = { texture = "level/mixer/texture/band_frame.png", x = 742, y = 235 }

-- The hourglass (56 x 80, placed by its centre) stands left of the top right corner,
-- where the hints' notes open (from x = 530), so that the time left stays in sight.
SetClock(488, 58)
SetScoreTextPosition(300, 14)

-- A wheel of slotCount slots, turning from speed (radians an update) up to maxSpeed.
function MixerWheel(x, y, slotCount, speed, maxSpeed)
    CreateWheel {
        x = x, y = y, radius = 105, scale = 105, slotOffset = 24, slotCount = slotCount,
        speed = speed, speedIncrement = 0.002, acceleration = 0.05, maxSpeed = maxSpeed,
        texture = "level/mixer/texture/wheel.png", slotTexture = "level/mixer/texture/wheel_jar.png",
    }
end
