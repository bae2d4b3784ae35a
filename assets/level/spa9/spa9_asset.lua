-- The river oasis's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa9<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = { "level/spa9/bg", "common/decorations/orchid.png" },
    sounds = { { "audio/music/spa9.ogg", "music_type" } },
}
