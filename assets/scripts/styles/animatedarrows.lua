-- The bobbing arrows drawn with "common/stations/overlays/arrow_upgrade.png" (36 x 44,
-- pointing up), one frame a game update, looping for as long as they are shown. A
-- sprite's picture is drawn centred on its position, so the offsets here move that
-- centre: x stays 0 to keep the arrow on the point it is placed at.
--   TutorialArrow: under what a tutorial step is about (a guest's or a station's feet),
--                  its tip bouncing up to just below the row of hearts drawn at a
--                  guest's feet, never over them.
--   UpgradeArrow:  over a station or worker the shop can improve, rising and settling.
local function Ease(name)
    return { { type = "FunctionEase", target = 0, functionName = name } }
end

local kHalfHeight = 22 -- the tip lies this far above the picture's centre
local kClearance = 12  -- the guest's hearts reach this far below her feet
local kBounce = 12

TutorialArrow = {
    repeatCount = 0,
    keyframes = {
        { index = 0, x = 0, y = kHalfHeight + kClearance + kBounce, tweens = Ease("Sine::easeOut") },
        { index = 45, x = 0, y = kHalfHeight + kClearance, tweens = Ease("Sine::easeIn") },
        { index = 90, x = 0, y = kHalfHeight + kClearance + kBounce },
    },
}

UpgradeArrow = {
    repeatCount = 0,
    keyframes = {
        { index = 0, x = 0, y = -44, alpha = 1, tweens = Ease("Quadratic::easeOut") },
        { index = 60, x = 0, y = -56, alpha = 0.85, tweens = Ease("Quadratic::easeIn") },
        { index = 120, x = 0, y = -44, alpha = 1 },
    },
}
