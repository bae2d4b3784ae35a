-- The ending comic: after the last day of the last spa (and from the main menu once the
-- player has won it), three pages of pictures and words close the story. Next turns the
-- page (up to the last); Menu closes the comic, back to the front end and its music. The
-- comic plays the credits' music.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local pages = {
    { picture = "common/screens/story/country_spa1.png", x = 230, title = "ending_page1_title",
      text = "ending_page1_text" },
    { picture = "common/screens/story/country_spa10.png", x = 230, title = "ending_page2_title",
      text = "ending_page2_text" },
    { picture = "common/screens/stats/jade_agree.png", x = 312, title = "ending_page3_title",
      text = "ending_page3_text" },
}
local kPageCount = table.getn(pages)

local function PageName(i)
    return "comicPage" .. i
end

-- The page shown, from 1.
local shown = 1

local function TurnPage()
    EnableWindow(PageName(shown), false)
    shown = shown + 1
    EnableWindow(PageName(shown), true)
    if shown == kPageCount then
        EnableWindow("btnNext", false)
    end
end

local function Leave()
    SetSound("audio/music/music_menu.ogg")
    -- The main menu below now offers the ending.
    if SetWelcomeName then
        SetWelcomeName()
    end
    CloseWindow("btnMenu")
end

local function Button(name, x, label, command)
    return YoltButton { name = name, x = x, y = 520, graphics = buttonArt, label = label,
                        font = { kFont, 22, Color(255, 255, 255) },
                        sound = "audio/sfx/sfx_button_press.ogg",
                        rolloversound = "audio/sfx/sfx_button_over.ogg", command = command }
end

local dialog = {
    Bitmap { name = "background", image = "common/screens/story/story_bg.jpg", x = 0, y = 0 },
}
for i = 1, kPageCount do
    local page = pages[i]
    table.insert(dialog, ComicWindow { name = PageName(i), x = 0, y = 0, w = 800, h = 600,
        Bitmap { name = "frame", image = "common/gui/wide_panel.png", alpha = true,
                 x = 40, y = 24 },
        Text { name = "title", x = 60, y = 42, w = 680, h = 40, label = page.title,
               font = { kFont, 28, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Bitmap { name = "picture", image = page.picture, alpha = true, x = page.x, y = 110 },
        Text { name = "text", x = 90, y = 370, w = 620, h = 110, label = page.text,
               font = { kFont, 22, kBrown }, flags = kPushButtonAlignment } })
end
-- The way out and the way on stand apart, so that no button takes the other's place
-- under a resting pointer.
table.insert(dialog, Button("btnMenu", 90, "comic_menu", Leave))
table.insert(dialog, Button("btnNext", 530, "comic_next", TurnPage))
table.insert(dialog, function()
    for i = 2, kPageCount do
        EnableWindow(PageName(i), false)
    end
end)
MakeDialog(dialog)
SetSound("audio/music/music_credits.ogg")
