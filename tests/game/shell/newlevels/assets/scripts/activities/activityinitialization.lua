-- The level selector test's properties: a short day in the garden room without a story
-- or tutorial, and a warm-up of two seconds.
local function Day()
    return { minimumScore = 50, expertScore = 100, entryStory = "", exitStory = "",
             purchaseStory = "", tutorial = false, colorSwatch = -1, dressDetail = -1,
             duration = 0, customerStationsRequests = { 1 } }
end

room_props = {
    backgroundImage = "level/spa1/bg",
    bgm = "audio/music/spa1.ogg",
    duration = 60,
    sub1 = Day(), sub2 = Day(), sub3 = Day(), sub4 = Day(), sub5 = Day(),
}

warmup_props = {
    backgroundImage = "common/screens/calm_bg.png",
    bgm = "audio/music/spa1.ogg",
    duration = 2,
    sub1 = { minimumScore = 0, expertScore = 10 },
    sub2 = { minimumScore = 0, expertScore = 10 },
    sub3 = { minimumScore = 0, expertScore = 10 },
}
