-- What the flow test minigame loads, one asset a step behind the loading bar.
LoadAssetsFromScript {
    pictures = {
        "common/screens/calm_bg.png",
        "common/screens/story/story_bg.jpg",
        "common/screens/story/country_spa1.png",
        "common/screens/story/country_spa2.png",
        "common/screens/story/country_spa3.png",
        "common/gui/dialog_panel.png",
        "common/gui/sand_clock.png",
        "common/gui/button_up.png",
    },
    sounds = { { "audio/music/spa1.ogg", "music_type" }, { "audio/music/music_custom.ogg", "music_type" } },
}
