-- How to play, the stations: a word on the kinds of station, on the changing rooms, and
-- on what the money of a day is for.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)

-- Each row: its picture, where the picture stands and where its text's box starts.
local rows = {
    { "common/stations/jacuzzi/1.png", 0, 4, 20, "howto_stations_1" },
    { "common/stations/changingroomin/1.png", 24, 124, 160, "howto_stations_2" },
    { "common/screens/level_select/current_star.png", 60, 300, 280, "howto_stations_3" },
}
local page = {}
for i = 1, table.getn(rows) do
    local row = rows[i]
    table.insert(page, Bitmap { name = "picture" .. i, image = row[1], alpha = true,
                                x = row[2], y = row[3] })
    table.insert(page, Text { name = "text" .. i, x = 190, y = row[4], w = 480, h = 80,
                              label = row[5], font = { kFont, 19, kBrown },
                              flags = kHAlignLeft + kVAlignCenter })
end
MakeDialog(page)
