-- The third tier: quick products and longer orders (three or four), worth three each.
CreationInterval = { min = 420, max = 950 }
Fruits = { MinVelocity = { x = 0, y = 110, z = 0 }, MaxVelocity = { x = 0, y = 170, z = 0 } }
Flowers = { MinVelocity = { x = 20, y = 70, z = 0 }, MaxVelocity = { x = 50, y = 110, z = 0 } }
SetRewardPerCombo(3)
mentor.CommandSize = { min = 3, max = 5 }
Mentor(mentor)
