-- The Healing Oil Garden: the first day's opening pages, Jade at the left.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa7.png",
            LeftChar = "common/characters/jade/jade.png",
            TitleText = "level_name_spa7", ContentText = "story_spa7_in_1",
            ContentX = 190, ContentY = 310 }
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa7.png",
            TitleText = "level_name_spa7", ContentText = "story_spa7_in_2",
            ContentX = 190, ContentY = 310 }
