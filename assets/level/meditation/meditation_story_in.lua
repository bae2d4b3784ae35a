-- The meditation's lesson, one page before the first tier's round (the play has no notes
-- of its own): what to click and what to leave, the teacher on the right. Under the title
-- the four worries and the four calm thoughts as the play shows them (each thought the
-- round brings wears one of them, drawn at random, so that whichever comes first is
-- here), each group under the word for what to do with them.

-- The lesson's text, in the column between Jade and the teacher, in the story's own
-- letters (the story window's text spans the page, for the pages without a keeper).
local kText = "YoltText { name = 'txtBesideKeeper', label = 'meditation_lesson_text', "
              .. "x = 190, y = 310, w = 400, h = 0, "
              .. "font = { 'fonts/arial_rounded.mvec', 21, Color(90, 56, 32) } }, "

-- The widgets of one group whose left edge is at x, left of the country's picture: the
-- word (the text's name and label) over a square of four thoughts drawn at three
-- quarters (each the thought's picture and the picture of what it is about laid over
-- it, as the play lays it).
local function Group(x, thought, pictures, word)
    local widgets = "Text { " .. word .. ", x = " .. x .. ", y = 114, w = 112, h = 30, "
                    .. "font = { 'fonts/arial_rounded.mvec', 24, Color(90, 56, 32) }, "
                    .. "flags = kHAlignCenter + kVAlignCenter }, "
    for i = 1, 4 do
        local column = 0
        if i == 2 or i == 4 then
            column = 1
        end
        local row = 0
        if i > 2 then
            row = 1
        end
        local at = "alpha = true, scale = 0.75, x = " .. (x + 58 * column) .. ", y = "
                   .. (150 + 58 * row) .. " }, "
        widgets = widgets .. "Bitmap { image = '" .. thought .. "', " .. at
                  .. "Bitmap { image = '" .. pictures[i] .. "', " .. at
    end
    return widgets
end

StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa3.png",
            LeftChar = "common/characters/jade/jade.png",
            RightChar = "common/screens/story/keeper_spa3.png",
            TitleText = "meditation_lesson_title",
            AdditionalWidgets = "MakeDialog { " .. kText
                .. Group(196, "level/meditation/texture/lesson_worry.png",
                         { "level/meditation/texture/worry_clock.png",
                           "level/meditation/texture/worry_bill.png",
                           "level/meditation/texture/worry_phone.png",
                           "level/meditation/texture/worry_bolt.png" },
                         "name = 'lblClick', label = 'meditation_lesson_click'")
                .. Group(326, "level/meditation/texture/lesson_calm.png",
                         { "level/meditation/texture/calm_moon.png",
                           "level/meditation/texture/calm_wave.png",
                           "level/meditation/texture/calm_leaf.png",
                           "level/meditation/texture/calm_sun.png" },
                         "name = 'lblLeave', label = 'meditation_lesson_leave'")
                .. "}" }
