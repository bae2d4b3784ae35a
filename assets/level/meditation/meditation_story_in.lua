-- The meditation's lesson, one page before the first tier's round (the play has no notes
-- of its own): what to click and what to leave, the teacher on the right. Under the title
-- two worries and two calm thoughts as the play shows them, each row with the word for
-- what to do with them.

-- The widgets of one row at y: two thoughts (the thought's picture, and the picture of
-- what it is about laid over it, as the play lays it) and the word (the text's name and
-- label) beside them.
local function Row(y, thought, pictures, word)
    local widgets = ""
    for i = 1, 2 do
        local at = "alpha = true, x = " .. (124 + 76 * i) .. ", y = " .. y .. " }, "
        widgets = widgets .. "Bitmap { image = '" .. thought .. "', " .. at
                  .. "Bitmap { image = '" .. pictures[i] .. "', " .. at
    end
    return widgets .. "Text { " .. word .. ", x = 356, y = " .. y .. ", w = 90, h = 72, "
           .. "font = { 'fonts/arial_rounded.mvec', 24, Color(90, 56, 32) }, "
           .. "flags = kHAlignLeft + kVAlignCenter }, "
end

StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa3.png",
            LeftChar = "common/characters/jade/jade.png",
            RightChar = "common/screens/story/keeper_spa3.png",
            TitleText = "meditation_lesson_title", ContentText = "meditation_lesson_text",
            ContentX = 190, ContentY = 310,
            AdditionalWidgets = "MakeDialog { "
                .. Row(130, "level/meditation/texture/lesson_worry.png",
                       { "level/meditation/texture/worry_clock.png",
                         "level/meditation/texture/worry_phone.png" },
                       "name = 'lblClick', label = 'meditation_lesson_click'")
                .. Row(210, "level/meditation/texture/lesson_calm.png",
                       { "level/meditation/texture/calm_leaf.png",
                         "level/meditation/texture/calm_sun.png" },
                       "name = 'lblLeave', label = 'meditation_lesson_leave'")
                .. "}" }
