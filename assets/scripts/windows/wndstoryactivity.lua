-- The story pages: the paper backdrop, the country's postcard at the top right, the two
-- characters at the sides, the title left of the postcard (the game puts it at 200, 75;
-- its box reaches the postcard and is one line high, so that every spa's name stands on
-- one line, in the narrow bold letters of the headings) and the text on the cream page,
-- and under the page the buttons to leaf back and forth and, between them, the one to
-- finish. The characters stand on the page's edges (Jade's medallion from x 46 to 174,
-- the keeper from 600 to 780): the text (the pages place it at 190, 310) spans the page
-- right of Jade, to 720 inside its edge; a page with the keeper at its right lays its
-- text in the column between the two (190 to 590) among its own widgets instead. Behind
-- Back and Next lies a sprig, smaller than the buttons: where one is not needed (Back on
-- the first page, Next on the last) the sprig shows in its place, so that the row stays
-- whole around the finish button, Skip or Done. The pages come from the story script run
-- once this dialog is open (StoryPage { ... } for each page).
local buttonArt = { "common/gui/button_up.png", "common/gui/button_down.png",
                    "common/gui/button_over.png" }
local buttonFont = { "fonts/arial_rounded.mvec", 22, Color(255, 255, 255) }
MakeDialog {
    YoltBitmap { name = "storyBG", x = 0, y = 0, w = 800, h = 600 },
    Bitmap { name = "CountryBG", x = 444, y = 50, w = 340, h = 230 },
    WndStoryActivity { name = "story", x = 0, y = 0, w = 800, h = 600,
        LeftCharX = 110, LeftCharY = 330, RightCharX = 690, RightCharY = 330,
        bgm = "audio/music/music_custom.ogg",
        YoltBitmap { name = "LeftImage", x = 0, y = 0, w = 220, h = 420 },
        YoltBitmap { name = "RightImage", x = 0, y = 0, w = 220, h = 420 },
        YoltText { name = "TextTitle", x = 200, y = 75, w = 240, h = 30,
                   font = { "fonts/heading.mvec", 24, Color(110, 66, 38) } },
        YoltText { name = "TextContent", x = 190, y = 310, w = 530, h = 0,
                   font = { "fonts/arial_rounded.mvec", 21, Color(90, 56, 32) } },
        Window { name = "Dummy", x = 0, y = 0, w = 800, h = 600 },
    },
    Bitmap { name = "sprigPrevious", image = "common/screens/story/story_flourish.png",
             alpha = true, x = 100, y = 530 },
    Bitmap { name = "sprigNext", image = "common/screens/story/story_flourish.png",
             alpha = true, x = 580, y = 530 },
    YoltButton { name = "btnPrevious", x = 70, y = 520, graphics = buttonArt, label = "story_btn_back",
                 font = buttonFont, command = function() OnBtnPrevious() end,
                 sound = "audio/sfx/sfx_button_press.ogg" },
    YoltButton { name = "btnFinish", x = 310, y = 520, graphics = buttonArt,
                 label = "story_btn_skip", font = buttonFont, close = true,
                 sound = "audio/sfx/sfx_button_press.ogg" },
    YoltButton { name = "btnNext", x = 550, y = 520, graphics = buttonArt, label = "story_btn_next",
                 font = buttonFont, command = function() OnBtnNext() end,
                 sound = "audio/sfx/sfx_button_press.ogg" },
}
