-- The sea-coast spa's own assets: its picture and its decorations (as the map script names
-- them) and its music. What every room shares is in ../common_assets.lua; what a
-- day adds is in the day's own list (spa2<day - 1>_asset.lua).
LoadAssetsFromScript {
    pictures = {
        "level/spa2/bg",
        "common/decorations/amphora.png",
        -- The treatment shelf (its animation) and its jars, plain and enhanced.
        "common/stations/treatments/bin",
        "common/stations/treatments/mud.png",
        "common/stations/treatments/citric.png",
        "common/stations/treatments/seaweed.png",
        "common/stations/treatments/chocolate.png",
        "common/stations/treatments/aloe.png",
        "common/stations/treatments/butter.png",
    },
    sounds = { { "audio/music/spa2.ogg", "music_type" } },
}
