-- What the meditation pavilion loads: its picture, the heroine and her shadow, the
-- thoughts and their pictures, the gauge, the effects' pictures and scripts, the sand
-- clock, its sounds and its music. The effects' scripts are held compiled for the whole
-- play, so that a thought dying or the heroine's dust does not compile its file again.
local pictures = {
    "level/meditation/bg",
    "level/meditation/texture/shadow",
    "level/meditation/texture/relaxedlevel_bg", "level/meditation/texture/relaxedlevel_bar",
    "level/meditation/texture/calm_leaf", "level/meditation/texture/calm_wave",
    "level/meditation/texture/calm_sun", "level/meditation/texture/calm_moon",
    "level/meditation/texture/worry_clock", "level/meditation/texture/worry_bill",
    "level/meditation/texture/worry_phone", "level/meditation/texture/worry_bolt",
    "level/meditation/texture/dust_puff.png", "level/meditation/texture/calm_spark.png",
    "level/meditation/texture/wrong_particle.png",
    "level/meditation/texture/mentor.png",
    "common/crown.png",
}
LoadAssetsFromScript {
    pictures = pictures,
    animations = {
        "level/meditation/texture/jade",
        "level/meditation/texture/relaxingthought",
        "level/meditation/texture/stressingthought",
    },
    effects = {
        "level/meditation/texture/relaxing_dying_particle.lua",
        "level/meditation/texture/dust.lua",
        "level/meditation/texture/relaxing_click_particle.lua",
        "level/meditation/texture/stressing_click_particle.lua",
    },
    sandClock = {
        "common/gui/sand_clock",
        "common/gui/sand_clock_color_up",
        "common/gui/sand_clock_color_down",
        "common/gui/sand_clock_mask",
        "common/gui/sand_clock_anim",
    },
    sounds = {
        { "audio/music/meditation.ogg", "music_type" },
        { "audio/sfx/core/core_target.ogg", "sfx_type" },
        { "audio/sfx/meditation/med_idea_eat.ogg", "sfx_type" },
        { "audio/sfx/meditation/med_jade_up.ogg", "sfx_type" },
        { "audio/sfx/meditation/med_jade_down.ogg", "sfx_type" },
        { "audio/sfx/meditation/med_relax_pop.ogg", "sfx_type" },
        { "audio/sfx/meditation/med_relax_touch.ogg", "sfx_type" },
        { "audio/sfx/meditation/med_stress_catch.ogg", "sfx_type" },
        { "audio/sfx/meditation/med_stress_hit.ogg", "sfx_type" },
    },
}
