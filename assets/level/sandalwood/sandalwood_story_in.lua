-- The grove's lesson, one page before the first tier's round (the play has no notes of its
-- own): what the order at the top left asks for, what to catch and what to let fall, the
-- grove's keeper on the right. Under the title an order of three as the round shows it
-- (its first product caught and lit, the others still dark), under it the three products
-- it asks for as they fall from the branches, and under those their look-alikes, each row
-- with the word for it.

local kTexture = "level/sandalwood/texture/"

-- The lesson's text, in the column between Jade and the keeper, in the story's own
-- letters (the story window's text spans the page, for the pages without a keeper).
local kText = "YoltText { name = 'txtBesideKeeper', label = 'sandalwood_lesson_text', "
              .. "x = 190, y = 310, w = 400, h = 0, "
              .. "font = { 'fonts/arial_rounded.mvec', 21, Color(90, 56, 32) } }, "

-- The widgets of one row at y: the pictures, each centred in a column 48 wide, and the
-- word (the text's name and label) after them.
local function Row(y, pictures, size, word)
    local widgets = ""
    for i = 1, 3 do
        local x = 196 + 48 * (i - 1) + (48 - size) / 2
        widgets = widgets .. "Bitmap { image = '" .. kTexture .. pictures[i] .. ".png', "
                  .. "alpha = true, x = " .. x .. ", y = " .. y .. " }, "
    end
    return widgets .. "Text { " .. word .. ", x = 348, y = " .. (y - 8) .. ", w = 92, "
           .. "h = 60, font = { 'fonts/arial_rounded.mvec', 22, Color(90, 56, 32) }, "
           .. "flags = kHAlignLeft + kVAlignCenter }, "
end

StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
            CountryBg = "common/screens/story/country_spa4.png",
            LeftChar = "common/characters/jade/jade.png",
            RightChar = "common/screens/story/keeper_spa4.png",
            TitleText = "sandalwood_lesson_title",
            AdditionalWidgets = "MakeDialog { " .. kText
                .. Row(122, { "command_fruit_a", "command_leaf_b_dark", "command_flower_a_dark" },
                       44, "name = 'lblOrder', label = 'sandalwood_lesson_order'")
                .. Row(182, { "fruit_a", "leaf_b", "flower_a" }, 40,
                       "name = 'lblCatch', label = 'sandalwood_lesson_catch'")
                .. Row(240, { "fruit_b", "leaf_a", "flower_b" }, 40,
                       "name = 'lblLetFall', label = 'sandalwood_lesson_let_fall'")
                .. "}" }
