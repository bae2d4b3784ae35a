-- The journey to level 9's spa: the pages shown before its first day, Jade on the
-- left and the spa's keeper on the right.
-- The keeper stands at the page's right edge: the text (its label field as the page writes
-- it) keeps to the column between her and Jade, in the story's own letters (the story
-- window's text spans the page, for the pages without her).
local function BesideKeeper(label)
    return "MakeDialog { YoltText { name = 'txtBesideKeeper', " .. label .. ", "
           .. "x = 190, y = 310, w = 400, h = 0, "
           .. "font = { 'fonts/arial_rounded.mvec', 21, Color(90, 56, 32) } } }"
end

StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa9.png",
            LeftChar = "common/characters/jade/jade.png",
            RightChar = "common/screens/story/keeper_spa9.png",
            TitleText = "level_name_spa9",
            AdditionalWidgets = BesideKeeper("label = 'story_spa9_intro_1'") }
