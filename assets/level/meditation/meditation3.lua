-- The third tier: a crowd of fast storm clouds, some in pairs and some needing two
-- clicks, and short-lived bubbles.
stressingThoughts.count = 9
stressingThoughts.creationInterval = 2
stressingThoughts.extraCount = 2
stressingThoughts.speed = 58
stressingThoughts.vision = 280
stressingThoughts.eatingTime = 900
stressingThoughts.toughness = 2
relaxingThoughts.age = 12000
relaxingThoughts.penalty = 10
CreateRelaxingThoughts(relaxingThoughts)
CreateStressingThoughts(stressingThoughts)
