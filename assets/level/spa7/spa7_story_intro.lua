-- The journey to level 7's spa: the pages shown before its first day, Jade on the
-- left and the spa's keeper on the right.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa7.png",
            LeftChar = "common/characters/jade/jade.png",
            RightChar = "common/screens/story/host.png",
            TitleText = "level_name_spa7", ContentText = "story_spa7_intro_1",
            ContentX = 190, ContentY = 310 }
