-- The second tier: more storm clouds, quicker and keener-eyed, and the bubbles burst at
-- a higher cost.
stressingThoughts.count = 7
stressingThoughts.creationInterval = 2
stressingThoughts.speed = 48
stressingThoughts.vision = 240
stressingThoughts.eatingTime = 1100
relaxingThoughts.penalty = 8
CreateRelaxingThoughts(relaxingThoughts)
CreateStressingThoughts(stressingThoughts)
