-- The Garden Room: the first day's opening pages before Jade's first guest, Jade at the left.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa1.png",
            LeftChar = "common/characters/jade/jade.png",
            TitleText = "level_name_spa1", ContentText = "story_spa1_in_1",
            ContentX = 190, ContentY = 310 }
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa1.png",
            TitleText = "level_name_spa1", ContentText = "story_spa1_in_2",
            ContentX = 190, ContentY = 310 }
