-- The flow test minigame's properties: a short play on the calm backdrop, its story first.

flowProps = {
    backgroundImage = "common/screens/calm_bg.png",
    bgm = "audio/music/spa1.ogg",
    duration = 12,
    sub1 = { entryStory = "scripts/stories/flowstory.lua", minimumScore = 5, expertScore = 20 },
}
