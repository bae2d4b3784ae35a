-- The garden of healing oils's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa7<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = { "level/spa7/bg" },
    sounds = { { "audio/music/spa7.ogg", "music_type" } },
}
