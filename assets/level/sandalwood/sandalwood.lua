-- The sandalwood grove's play: the gardener on the path, the mentor's orders in the
-- canopy at the top left (beside the menu button), products falling from the branches. The tier scripts
-- (sandalwood1.lua to sandalwood3.lua) change the pace and the orders' sizes, and bring
-- the mentor in with her orders (Mentor(mentor)); these are the first tier's.
SetClock(730, 540)

CreationInterval = { min = 650, max = 1300 }
Probabilities = { commandProbability = 0.22 }
Acceleration = { x = 10, y = 60, z = 0 }
Fruits = { MinVelocity = { x = 0, y = 70, z = 0 }, MaxVelocity = { x = 0, y = 110, z = 0 } }
Flowers = { MinVelocity = { x = 10, y = 45, z = 0 }, MaxVelocity = { x = 30, y = 70, z = 0 } }
Leaves = {
    MinAmplitude = { x = 60, y = 20, z = 0 },
    MaxAmplitude = { x = 140, y = 30, z = 0 },
    AngleRotation = { min = 15, max = 35 },
    AngleIncrement = { min = 1, max = 2 },
}

GardenerJade { VelocityXPercentaje = 0.14 }
-- The orders hold CommandSize.min to CommandSize.max - 1 products.
mentor = {
    Position = { x = 150, y = 30 },
    CommandSize = { min = 2, max = 4 },
    CommandPosition = { x = 0, y = 0 },
}
SetRewardPerCombo(2)
