-- The level selector test's catalogue: six levels in the garden room, each unlocked in
-- turn, whose first buttons lead in every way a newly unlocked level can: straight into
-- the day (no story, no starting minigame), through a story into the day (no starting
-- minigame, or one that cannot start), and through a story into a starting minigame that
-- leads into the day (one with a launched flag in the player's record, one past the
-- record's three flags).
local function Level(key, story, miniGame)
    return { script = "level/spa1/spa1", readableKey = key, propsTable = "room_props",
             introductionStory = story, startingMiniGame = miniGame, colorSwatch = -1,
             dressDetail = -1 }
end
local story = "scripts/stories/newlevelstory.lua"

levels = {
    Level("first", "", ""),
    Level("plain", "", ""),
    Level("storied", story, ""),
    Level("warmup", story, "WarmUpB"),
    Level("late", story, "WarmUpD"),
    Level("unready", story, "Unready"),
}

-- Warm-ups of one kind (registered by the test), the fourth without a launched flag, and
-- a minigame that nobody registered.
local function MiniGame(name)
    return { factoryName = name, script = "scripts/activities/warmup", propsTable = "warmup_props" }
end
minigames = { MiniGame("WarmUpA"), MiniGame("WarmUpB"), MiniGame("Unready"), MiniGame("WarmUpD") }

activities = {}
