-- The journey to level 3's spa: the pages shown before its first day, Jade on the
-- left and the spa's keeper on the right.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa3.png",
            LeftChar = "common/characters/jade/jade.png",
            RightChar = "common/screens/story/keeper_spa3.png",
            TitleText = "level_name_spa3", ContentText = "story_spa3_intro_1",
            ContentX = 190, ContentY = 310 }
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa3.png",
            LeftChar = "common/characters/jade/jade.png",
            RightChar = "common/screens/story/keeper_spa3.png",
            TitleText = "level_name_spa3", ContentText = "story_spa3_intro_2",
            ContentX = 190, ContentY = 310 }
