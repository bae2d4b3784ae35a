-- The highland sweat lodge's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa8<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = {
        "level/spa8/bg",
        "common/stations/overlays/quantity",
        "common/decorations/screen.png",
    },
    sounds = { { "audio/music/spa8.ogg", "music_type" } },
}
