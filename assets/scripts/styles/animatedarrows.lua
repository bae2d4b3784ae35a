-- The bobbing arrows drawn with "common/stations/overlays/arrow_upgrade.png" (36 x 44,
-- pointing up), one frame a game update, looping for as long as they are shown. Each
-- stands centred on the point it is placed at.
--   TutorialArrow: under what a tutorial step is about (a guest's or a station's feet),
--                  its tip just below that point, bouncing up towards it.
--   UpgradeArrow:  over a station or worker the shop can improve, rising and settling.
local function Ease(name)
    return { { type = "FunctionEase", target = 0, functionName = name } }
end

local kHalfWidth = 18

TutorialArrow = {
    repeatCount = 0,
    keyframes = {
        { index = 0, x = -kHalfWidth, y = 14, tweens = Ease("Sine::easeOut") },
        { index = 45, x = -kHalfWidth, y = 2, tweens = Ease("Sine::easeIn") },
        { index = 90, x = -kHalfWidth, y = 14 },
    },
}

UpgradeArrow = {
    repeatCount = 0,
    keyframes = {
        { index = 0, x = -kHalfWidth, y = -44, alpha = 1, tweens = Ease("Quadratic::easeOut") },
        { index = 60, x = -kHalfWidth, y = -56, alpha = 0.85, tweens = Ease("Quadratic::easeIn") },
        { index = 120, x = -kHalfWidth, y = -44, alpha = 1 },
    },
}
