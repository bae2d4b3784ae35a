-- One page over the purchase mode: the room's name and a line of its opening story.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa1.png",
            TitleText = "level_name_spa1", ContentText = "story_spa1_in_2",
            ContentX = 80, ContentY = 310 }
