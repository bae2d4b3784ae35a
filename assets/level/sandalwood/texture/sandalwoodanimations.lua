-- The sandalwood grove's small animations, each a key-frame track on a picture.
--
-- CommandEnter: an order icon drops into its place from above, overshoots a little and
-- settles (the next icon starts at key frame 15).
CommandEnter = {
    transformationPoint = { x = 0.5, y = 0.5 },
    repeatCount = 1,
    keyframes = {
        { index = 0, y = -40, alpha = 0, scaleX = 0.6, scaleY = 0.6 },
        { index = 10, y = 4, alpha = 1, scaleX = 1.08, scaleY = 1.08 },
        { index = 15, y = -2, alpha = 1, scaleX = 0.98, scaleY = 0.98 },
        { index = 22, y = 0, alpha = 1, scaleX = 1, scaleY = 1 },
    },
}

-- RightCatch: the lit icon pops up big and settles.
RightCatch = {
    transformationPoint = { x = 0.5, y = 0.5 },
    repeatCount = 1,
    keyframes = {
        { index = 0, scaleX = 1.5, scaleY = 1.5 },
        { index = 6, scaleX = 0.9, scaleY = 0.9 },
        { index = 12, scaleX = 1, scaleY = 1 },
    },
}

-- WrongCatch: the last lit icon shakes its head.
WrongCatch = {
    transformationPoint = { x = 0.5, y = 0.5 },
    repeatCount = 1,
    keyframes = {
        { index = 0, x = 0 },
        { index = 3, x = -6 },
        { index = 6, x = 6 },
        { index = 9, x = -4 },
        { index = 12, x = 4 },
        { index = 15, x = 0 },
    },
}

-- LoseCatch: the icon swells and fades away (a lost icon, or one bursting at the end of
-- an order).
LoseCatch = {
    transformationPoint = { x = 0.5, y = 0.5 },
    repeatCount = 1,
    keyframes = {
        { index = 0, alpha = 1, scaleX = 1, scaleY = 1 },
        { index = 14, alpha = 0, scaleX = 1.8, scaleY = 1.8 },
    },
}

-- Score: the points a completed order paid ("+2") pop out beside the score, rise and
-- fade; ScoreFont is their lettering, a deep orange that reads on the path and the grass.
Score = {
    keyframes = {
        { index = 0, x = 0, y = 0, alpha = 0, scaleX = 0.7, scaleY = 0.7,
          tweens = { { type = "FunctionEase", target = 0, functionName = "Back::easeOut" } } },
        { index = 8, x = 0, y = -14, alpha = 1, scaleX = 1, scaleY = 1,
          tweens = { { type = "FunctionEase", target = 0, functionName = "Linear::easeIn" } } },
        { index = 40, x = 0, y = -34, alpha = 1 },
        { index = 56, x = 0, y = -44, alpha = 0 },
        { index = 57, blank = true },
    },
}

ScoreFont = {
    font = "fonts/arial_rounded.mvec",
    size = 22,
    color = { R = 0.8, G = 0.26, B = 0.08, A = 1 },
}
