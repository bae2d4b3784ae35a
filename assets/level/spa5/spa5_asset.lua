-- The island spa's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa5<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = {
        "level/spa5/bg",
        "common/decorations/orchid.png",
        -- The cups the food table lays out once it is bought.
        "common/stations/foodtable/tea_1.png",
    },
    sounds = { { "audio/music/spa5.ogg", "music_type" } },
}
