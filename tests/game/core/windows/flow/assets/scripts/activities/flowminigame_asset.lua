-- What the flow test minigame loads, one asset a step behind the loading bar: its
-- pictures, the sand clock's, its music and, to give the bar a way to go, the spa's
-- other tunes.
LoadAssetsFromScript {
    pictures = {
        "common/screens/calm_bg.png",
        "common/screens/story/story_bg.jpg",
        "common/screens/story/country_spa1.png",
        "common/screens/story/country_spa2.png",
        "common/screens/story/country_spa3.png",
        "common/gui/dialog_panel.png",
        "common/gui/button_up.png",
    },
    sandClock = {
        "common/gui/sand_clock",
        "common/gui/sand_clock_color_up",
        "common/gui/sand_clock_color_down",
        "common/gui/sand_clock_mask",
        "common/gui/sand_clock_anim",
    },
    sounds = {
        { "audio/music/spa1.ogg", "music_type" },
        { "audio/music/music_custom.ogg", "music_type" },
        { "audio/music/spa2.ogg", "music_type" },
        { "audio/music/spa3.ogg", "music_type" },
        { "audio/music/spa4.ogg", "music_type" },
        { "audio/music/spa5.ogg", "music_type" },
    },
}
