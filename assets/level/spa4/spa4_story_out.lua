-- The Mountain Chalet: the page after its last day is won.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa4.png",
            TitleText = "level_name_spa4", ContentText = "story_spa4_out_1",
            ContentX = 190, ContentY = 310 }
