-- What the warm-up loads: its backdrop and the sand clock's pictures.
LoadAssetsFromScript {
    pictures = { "common/screens/calm_bg.png" },
    sandClock = {
        "common/gui/sand_clock",
        "common/gui/sand_clock_color_up",
        "common/gui/sand_clock_color_down",
        "common/gui/sand_clock_mask",
        "common/gui/sand_clock_anim",
    },
}
