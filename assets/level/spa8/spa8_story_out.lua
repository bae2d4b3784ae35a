-- The Highland Lodge: the page after its last day is won, Jade at the left.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa8.png",
            LeftChar = "common/characters/jade/jade.png",
            TitleText = "level_name_spa8", ContentText = "story_spa8_out_1",
            ContentX = 190, ContentY = 310 }
