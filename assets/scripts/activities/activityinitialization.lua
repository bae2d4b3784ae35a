-- The property tables the catalogue (activities.lua) names: per level its background,
-- music and day length in seconds; per day ("sub1" to "sub5") the money to pass and to
-- earn the expert rank, the stories around it, whether it teaches, what it unlocks, a
-- day length of its own (0: the level's) and the bag of service counts its customers
-- draw from ("customerStationsRequests": 1 is one paid service between the changing
-- rooms).

-- The garden room: a massage table between two changing booths, three waiting chairs
-- and the till. Its first day is a short, calm one.
spa1_props = {
    backgroundImage = "level/spa1/bg",
    bgm = "audio/music/spa1.ogg",
    duration = 120,
    sub1 = {
        minimumScore = 100,
        expertScore = 160,
        entryStory = "",
        exitStory = "",
        purchaseStory = "",
        tutorial = false,
        colorSwatch = -1,
        dressDetail = -1,
        duration = 0,
        customerStationsRequests = { 1 },
    },
}
