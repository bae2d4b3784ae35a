-- Tables where numbers go, names where tables go, functions and booleans anywhere.
conveyorBelt = "belt"
jade = 5
CreateWheel { x = "a", y = {}, slotCount = "three", texture = {}, speed = true }
CreateWheel "x"
CreateRelaxingThoughts { count = {}, texture = 7, specificTextures = "none", scale = print }
CreateStressingThoughts(nil)
ReadIntervals { instantCatch = "fast", quickCatch = { "a", {}, true, print } }
Mentor { Position = 3, CommandSize = "big", CommandPosition = { x = "left" } }
CreationInterval = { min = "soon", max = {} }
Flowers = { MinVelocity = 1, MaxVelocity = { x = "up" } }
Leaves = "green"
