-- The story of a newly unlocked level: one page on the garden room's postcard.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa1.png",
            TitleText = "level_name_spa1", ContentText = "story_spa1_in_1",
            ContentX = 80, ContentY = 310 }
