-- The game's catalogue. Each level is one spa: its map script (the sublevel scripts add
-- the day number, 1 to 5), the key it is known by in the player's record and the
-- property table (activityinitialization.lua) that gives its picture, music, length and
-- each day's targets. A level without an introduction story or starting minigame goes
-- straight to its first day; colorSwatch and dressDetail of -1 unlock nothing.
levels = {
    { script = "level/spa1/spa1", readableKey = "spa1", propsTable = "spa1_props",
      introductionStory = "", startingMiniGame = "", colorSwatch = -1, dressDetail = -1 },
}

minigames = {}

activities = {}
