-- The desert bath house's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa3<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = { "level/spa3/bg", "common/decorations/stones.png" },
    sounds = { { "audio/music/spa3.ogg", "music_type" } },
}
