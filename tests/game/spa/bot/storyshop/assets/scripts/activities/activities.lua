-- A catalogue of one spa, the garden room, whose second day has a purchase story: the
-- story opens over the purchase mode before the day.
levels = {
    { script = "level/spa1/spa1", readableKey = "spa1", propsTable = "spa1_props",
      introductionStory = "", startingMiniGame = "", colorSwatch = -1, dressDetail = -1 },
}

minigames = {}

activities = {}
