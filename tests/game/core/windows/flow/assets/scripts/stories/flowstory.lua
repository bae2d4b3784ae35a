-- The flow test's story: three pages, each on its own country postcard.
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa1.png",
            TitleText = "flow_page_one", ContentText = "flow_text_one" }
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa2.png",
            TitleText = "flow_page_two", ContentText = "flow_text_two" }
StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa3.png",
            TitleText = "flow_page_three", ContentText = "flow_text_three" }
