-- The game's catalogue: the spas in the order the player reaches them. Each level is one
-- spa: its map script (the sublevel scripts add the day number, 1 to 5), the key it is
-- known by in the player's record and the property table (activityinitialization.lua)
-- that gives its picture, music, length and each day's targets. A level without an
-- introduction story or starting minigame goes straight to its first day; colorSwatch
-- and dressDetail of -1 unlock nothing.
levels = {
    { script = "level/spa1/spa1", readableKey = "spa1", propsTable = "spa1_props",
      introductionStory = "", startingMiniGame = "",
      colorSwatch = 1, dressDetail = -1 },
    { script = "level/spa2/spa2", readableKey = "spa2", propsTable = "spa2_props",
      introductionStory = "level/spa2/spa2_story_intro.lua", startingMiniGame = "Mixer",
      colorSwatch = 19, dressDetail = 1 },
    { script = "level/spa3/spa3", readableKey = "spa3", propsTable = "spa3_props",
      introductionStory = "level/spa3/spa3_story_intro.lua", startingMiniGame = "MeditationMiniGame",
      colorSwatch = 2, dressDetail = -1 },
    { script = "level/spa4/spa4", readableKey = "spa4", propsTable = "spa4_props",
      introductionStory = "level/spa4/spa4_story_intro.lua", startingMiniGame = "Sandalwood",
      colorSwatch = 20, dressDetail = 2 },
    { script = "level/spa5/spa5", readableKey = "spa5", propsTable = "spa5_props",
      introductionStory = "level/spa5/spa5_story_intro.lua", startingMiniGame = "",
      colorSwatch = 3, dressDetail = -1 },
    { script = "level/spa6/spa6", readableKey = "spa6", propsTable = "spa6_props",
      introductionStory = "level/spa6/spa6_story_intro.lua", startingMiniGame = "",
      colorSwatch = 21, dressDetail = 3 },
    { script = "level/spa7/spa7", readableKey = "spa7", propsTable = "spa7_props",
      introductionStory = "level/spa7/spa7_story_intro.lua", startingMiniGame = "",
      colorSwatch = 4, dressDetail = -1 },
    { script = "level/spa8/spa8", readableKey = "spa8", propsTable = "spa8_props",
      introductionStory = "level/spa8/spa8_story_intro.lua", startingMiniGame = "",
      colorSwatch = 22, dressDetail = 4 },
    { script = "level/spa9/spa9", readableKey = "spa9", propsTable = "spa9_props",
      introductionStory = "level/spa9/spa9_story_intro.lua", startingMiniGame = "",
      colorSwatch = 5, dressDetail = -1 },
    { script = "level/spa10/spa10", readableKey = "spa10", propsTable = "spa10_props",
      introductionStory = "level/spa10/spa10_story_intro.lua", startingMiniGame = "",
      colorSwatch = 23, dressDetail = 5 },
}

-- The minigames in a fixed order: a minigame's place here is its index in the player's
-- record (its launched flag and best result), so the order never changes once records
-- exist: the Mixer, the meditation, the sandalwood grove. The catalogue key of a minigame
-- is its factory name.
minigames = {
    { factoryName = "Mixer", script = "level/mixer/mixer", propsTable = "MixerProps" },
    { factoryName = "MeditationMiniGame", script = "level/meditation/meditation",
      propsTable = "meditation_props" },
    { factoryName = "Sandalwood", script = "level/sandalwood/sandalwood",
      propsTable = "sandalwood_props" },
}

-- The activities that are neither spa days nor minigames: the dressing room, where the
-- player dresses the heroine in what the levels unlocked.
activities = {
    { factoryName = "CustomizeJadeGame", script = "level/customization/customize",
      propsTable = "customize_props" },
}
