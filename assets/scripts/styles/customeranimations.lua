-- The little animations over a customer's head, one frame a tick.
--   CustomerHeart: a heart won or lost pops up, rises and fades.
--   CustomerScore: the money she just paid floats up and fades (CustomerScoreFont is
--                  its lettering).
--   CustomerDie:   a customer who walks out in a huff fades away.
local function Ease(name)
    return { { type = "FunctionEase", target = 0, functionName = name } }
end

CustomerHeart = {
    transformationPoint = { x = 0.5, y = 0.5 },
    keyframes = {
        { index = 0, y = 0, scaleX = 0.4, scaleY = 0.4, alpha = 1, tweens = Ease("Back::easeOut") },
        { index = 14, y = -12, scaleX = 1, scaleY = 1, tweens = Ease("Linear::easeIn") },
        { index = 50, y = -34, alpha = 0 },
        { index = 51, blank = true },
    },
}

CustomerScore = {
    keyframes = {
        { index = 0, y = 0, alpha = 0, tweens = Ease("Linear::easeIn") },
        { index = 8, y = -8, alpha = 1 },
        { index = 60, y = -40, alpha = 1 },
        { index = 80, y = -50, alpha = 0 },
        { index = 81, blank = true },
    },
}

CustomerScoreFont = {
    font = "fonts/arial_rounded.mvec",
    size = 18,
    color = { R = 1, G = 0.84, B = 0.25, A = 1 },
}

CustomerDie = {
    keyframes = {
        { index = 0, y = 0, alpha = 1, tweens = Ease("Linear::easeIn") },
        { index = 40, y = -12, alpha = 0 },
        { index = 41, blank = true },
    },
}
