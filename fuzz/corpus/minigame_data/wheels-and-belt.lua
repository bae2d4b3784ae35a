-- A workshop of sane values: two wheels, a belt, the jars and the dispenser.
dispenser = { x = 200, y = 500, spoonOffsetX = 10, spoonOffsetY = -60 }
mixingTool = { x = 400, y = 520, spaceBetweenX = 100 }
conveyorBelt = {
    x = 740, y = 40, conveyorSpeed = 120, dispenserPos = 100, slidePosX = 0, slidePosY = 400,
    slideFinalPosY = 360, maxBottles = 4, fallPosition = 230, bottleAcceleration = 800,
    bottleUpSpeed = -200, bottleUpSpeedIncreaseRate = 80,
    tileTexture = "tile.png", bottleTexture = "bottle.png",
}
for i = 1, 2 do
    CreateWheel { x = 150 + i * 200, y = 240, radius = 100, scale = 100, slotOffset = 20,
                  slotCount = 2 + i, speed = 0.005, speedIncrement = 0.002, acceleration = 0.05,
                  maxSpeed = 0.015, texture = "wheel.png", slotTexture = "jar.png" }
end
