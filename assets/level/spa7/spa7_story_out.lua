-- The Healing Oil Garden: the page after its last day is won, Jade at the left.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa7.png",
            LeftChar = "common/characters/jade/jade.png",
            TitleText = "level_name_spa7", ContentText = "story_spa7_out_1",
            ContentX = 190, ContentY = 310 }
