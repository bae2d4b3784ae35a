-- The meditation pavilion: the heroine sits on her mat in the middle of the floor, the
-- relaxed-level gauge stands at the left, the sand clock at the bottom right. Relaxing
-- thoughts (pearly bubbles) drift about in small clusters; stressing thoughts (storm
-- clouds) come in over the edges and hunt them. The tier scripts (meditation1.lua to
-- meditation3.lua) set the pace from the tables below and create the thoughts.
SetClock(730, 540)

jade = {
    texture = "level/meditation/texture/jade",
    radius = 78,
    maxHeight = 220,
    initialHeight = 130,
    happyHeight = 70,
    dustHeight = 50,
    speed = 110,
    gravity = 700,
    maxSwingingAngle = 7,
    swingingSpeed = 0.22,
    shadowTexture = "level/meditation/texture/shadow",
    shadowPosX = 400,
    shadowPosY = 552,
    shadowInitialScale = 1,
    shadowMinScale = 0.45,
    shadowScaleRate = 0.004,
}

bar = { x = 62, y = 110 }

relaxingThoughts = {
    count = 12,
    creationInterval = 3,
    extraCount = 2,
    extraOffset = 70,
    wanderRadius = 5,
    toughness = 1,
    speed = 20,
    rotSpeed = 0.5,
    collisionRadius = 22,
    age = 16000,
    dyingOldAgeTime = 400,
    fallDistance = 40,
    penalty = 6,
    texture = "level/meditation/texture/relaxingthought",
    specificTextures = {
        "level/meditation/texture/calm_leaf", "level/meditation/texture/calm_wave",
        "level/meditation/texture/calm_sun", "level/meditation/texture/calm_moon",
    },
    clickedSound = "audio/sfx/meditation/med_relax_touch.ogg",
    deadSound = "audio/sfx/meditation/med_relax_pop.ogg",
    scale = 1,
    clickedParticleSystem = "level/meditation/texture/relaxing_click_particle.lua",
}

stressingThoughts = {
    count = 5,
    creationInterval = 3,
    extraCount = 1,
    vision = 200,
    minWaitingTime = 600,
    maxWaitingTime = 1400,
    eatingTime = 1400,
    toughness = 1,
    speed = 38,
    rotSpeed = 0,
    radius = 18,
    texture = "level/meditation/texture/stressingthought",
    specificTextures = {
        "level/meditation/texture/worry_clock", "level/meditation/texture/worry_bill",
        "level/meditation/texture/worry_phone", "level/meditation/texture/worry_bolt",
    },
    clickedSound = "audio/sfx/meditation/med_stress_hit.ogg",
    deadSound = "audio/sfx/meditation/med_stress_catch.ogg",
    scale = 0.9,
    clickedParticleSystem = "level/meditation/texture/stressing_click_particle.lua",
    appearFromBorders = true,
}

-- Seconds from a stressing thought's birth to its catch: {from, to, points, lift} (the
-- slow window: {from, points, lift}). The points are scaled by how high she floats.
ReadIntervals {
    instantCatch = { 0, 1.5, 10, 45 },
    quickCatch = { 1.5, 3, 6, 30 },
    averageCatch = { 3, 5, 3, 15 },
    slowCatch = { 5, 1, 6 },
}
