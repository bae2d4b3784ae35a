-- Values no minigame can use: NaN, the infinities, huge and negative numbers.
local nan, inf = 0/0, 1e309
conveyorBelt = { x = nan, y = -inf, conveyorSpeed = 1e30, maxBottles = -7, dispenserPos = inf,
                 bottleAcceleration = nan, bottleUpSpeed = -1e38, fallPosition = 1e12 }
CreateWheel { x = 1e30, y = nan, slotCount = 100000, radius = -5, scale = inf, speed = nan,
              maxSpeed = -1e30, acceleration = -inf, slotOffset = 1e20 }
CreateRelaxingThoughts { count = 1e9, creationInterval = nan, extraCount = -1, speed = inf,
                         age = -1e30, penalty = nan, scale = 1e30 }
CreateStressingThoughts { count = -inf, minWaitingTime = 1e30, maxWaitingTime = nan,
                          vision = -1, toughness = 1e12, eatingTime = inf }
ReadIntervals { instantCatch = { nan, inf, 1e30, -1e30 }, quickCatch = { -1, -2, -3, -4 },
                averageCatch = {}, slowCatch = { 1e12, nan, inf } }
Mentor { Position = { x = nan, y = inf }, CommandSize = { min = 0, max = 1e9 },
         CommandPosition = { x = -1e30 } }
jade = { radius = nan, maxHeight = -inf, gravity = 1e30, speed = -4 }
CreationInterval = { min = -5, max = 1e30 }
Probabilities = { commandProbability = nan }
Acceleration = { x = inf, y = -inf, z = nan }
Fruits = { MinVelocity = { y = 1e30 }, MaxVelocity = { y = nan } }
Leaves = { AngleRotation = { min = -1e9, max = nan }, AngleIncrement = { max = inf } }
