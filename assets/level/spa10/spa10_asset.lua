-- The grand salon's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa10<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = { "level/spa10/bg", "common/stations/overlays/quantity" },
    sounds = { { "audio/music/spa10.ogg", "music_type" } },
}
