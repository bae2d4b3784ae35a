-- The second tier: products come faster and fall quicker; orders of two or three.
CreationInterval = { min = 500, max = 1100 }
Fruits = { MinVelocity = { x = 0, y = 90, z = 0 }, MaxVelocity = { x = 0, y = 140, z = 0 } }
Flowers = { MinVelocity = { x = 15, y = 60, z = 0 }, MaxVelocity = { x = 40, y = 90, z = 0 } }
Mentor(mentor)
