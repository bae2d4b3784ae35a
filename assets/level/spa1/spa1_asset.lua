-- The garden room's own assets: its picture (as the property table names it), the
-- treatment shelf and jars its map script places, and its music. What every room shares
-- is in ../common_assets.lua.
LoadAssetsFromScript {
    pictures = {
        "level/spa1/bg",
        -- The treatment shelf (its animation) and its jars, plain and enhanced.
        "common/stations/treatments/bin",
        "common/stations/treatments/mud.png",
        "common/stations/treatments/citric.png",
        "common/stations/treatments/seaweed.png",
        "common/stations/treatments/chocolate.png",
        "common/stations/treatments/aloe.png",
        "common/stations/treatments/butter.png",
    },
    sounds = { { "audio/music/spa1.ogg", "music_type" } },
}
