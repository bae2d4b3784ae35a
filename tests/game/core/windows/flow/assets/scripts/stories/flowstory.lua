-- The flow test's story: three pages of the game's own words, each on its own country
-- postcard.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa1.png",
            TitleText = "ending_title", ContentText = "ending_message",
            ContentX = 80, ContentY = 310 }
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa2.png",
            TitleText = "pause_title", ContentText = "pause_message",
            ContentX = 80, ContentY = 310 }
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa3.png",
            TitleText = "selector_title", ContentText = "selector_message",
            ContentX = 80, ContentY = 310 }
