-- The garden room with two days: a first one without stories or tutorial, and a
-- second one whose purchase mode opens with a story page.
spa1_props = {
    backgroundImage = "level/spa1/bg",
    bgm = "audio/music/spa1.ogg",
    duration = 60,
    sub1 = {
        minimumScore = 50,
        expertScore = 100,
        entryStory = "",
        exitStory = "",
        purchaseStory = "",
        tutorial = false,
        colorSwatch = -1,
        dressDetail = -1,
        duration = 0,
        customerStationsRequests = { 1 },
    },
    sub2 = {
        minimumScore = 50,
        expertScore = 100,
        entryStory = "",
        exitStory = "",
        purchaseStory = "level/storyshop/purchase_story.lua",
        tutorial = false,
        colorSwatch = -1,
        dressDetail = -1,
        duration = 0,
        customerStationsRequests = { 1 },
    },
}
