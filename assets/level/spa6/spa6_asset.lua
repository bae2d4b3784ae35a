-- The sauna lodge's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa6<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = { "level/spa6/bg", "common/decorations/bonsai.png" },
    sounds = { { "audio/music/spa6.ogg", "music_type" } },
}
