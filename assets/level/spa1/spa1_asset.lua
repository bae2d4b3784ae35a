-- The garden room's own assets: its picture (as the property table names it) and its
-- music. What every room shares is in ../common_assets.lua.
LoadAssetsFromScript {
    pictures = { "level/spa1/bg" },
    sounds = { { "audio/music/spa1.ogg", "music_type" } },
}
