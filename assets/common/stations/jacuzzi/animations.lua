-- The glow that pulses round the station when it needs the player (the game loops it
-- while it waits): it swells in and fades out over a second.
Pulse = {
    transformationPoint = { x = 0.5, y = 1 },
    keyframes = {
        { index = 0, alpha = 0, scaleX = 1, scaleY = 1,
          tweens = { { type = "FunctionEase", target = 0, functionName = "Sine::easeInOut" } } },
        { index = 30, alpha = 1, scaleX = 1.06, scaleY = 1.06 },
        { index = 60, alpha = 0, scaleX = 1, scaleY = 1 },
    },
}
