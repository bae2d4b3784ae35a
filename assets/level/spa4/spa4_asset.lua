-- The mountain chalet's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa4<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = {
        "level/spa4/bg",
        "common/decorations/stones.png",
        -- The number of incense sticks over the burner.
        "common/stations/overlays/quantity",
    },
    sounds = { { "audio/music/spa4.ogg", "music_type" } },
}
