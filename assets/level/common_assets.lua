-- What every spa day loads behind the loading bar, under the names the game asks for
-- them by: the hourglass and the completion bar, every customer (passers-by of any kind
-- may cross any room), the staff, the hearts over the customers' heads, and the sounds
-- of the stations, the customers and the results. Each room's own picture and music
-- are in its own list (spa1/spa1_asset.lua ...).

local function Effect(name)
    return { "audio/sfx/core/" .. name .. ".ogg" }
end

-- The customers' hum after a liked service and their cry when picked up, by kind.
local kCustomerSounds = {
    "core_humm_bman", "_core_drag_bman", "core_humm_bwoman", "_core_drag_bwoman",
    "core_humm_hippie", "_core_drag_hippie", "core_humm_twin1", "_core_drag_twin1",
    "core_humm_twin2", "_core_drag_twin2", "core_humm_metrosexual", "_core_drag_metrosexual",
    "core_humm_mother", "_core_drag_mother", "core_humm_muscle", "_core_drag_mrmuscles",
    "core_humm_old_ladie", "_core_drag_old_ladie", "core_humm_old_man", "_core_drag_old_man",
    "core_humm_pregnant", "_core_drag_pregnant", "core_humm_emo", "_core_drag_emo",
}

-- The day's events, and the stations' work and set-up.
local kStationSounds = {
    "core_time_up", "core_target", "core_expert", "core_click_station",
    "core_customer_sitting", "core_pour_tea", "core_spent_incense", "core_snoring",
    "core_crying", "core_chatting", "core_changing_clothes", "core_chair_treatment",
    "core_massage", "core_shiatsu", "core_treatment", "core_shower", "core_jacuzzi",
    "core_cash_register", "core_lit_incense", "core_radio_upgrade_1", "core_radio_upgrade_2",
    "core_radio_upgrade_3", "core_jacuzzi_fillingup", "core_make_tea",
}

local sounds = {
    { "audio/sfx/ui/ui_fail_screen.ogg" },
    { "audio/sfx/ui/ui_success_screen.ogg" },
    { "audio/music/music_custom.ogg", "music_type" },
}
for i = 1, table.getn(kCustomerSounds) do
    table.insert(sounds, Effect(kCustomerSounds[i]))
end
for i = 1, table.getn(kStationSounds) do
    table.insert(sounds, Effect(kStationSounds[i]))
end

LoadAssetsFromScript {
    sandClock = {
        "common/gui/sand_clock",
        "common/gui/sand_clock_color_up",
        "common/gui/sand_clock_color_down",
        "common/gui/sand_clock_mask",
        "common/gui/sand_clock_anim",
    },
    completionBar = {
        "common/gui/target_score",
        "common/gui/expert_score",
        "common/gui/target_mark",
        "common/gui/expert_mark",
    },
    customers = {
        "common/characters/businessman/businessman",
        "common/characters/businessman/businessman_head",
        "common/characters/businesswoman/businesswoman",
        "common/characters/businesswoman/businesswoman_head",
        "common/characters/hippiegirl/hippiegirl",
        "common/characters/hippiegirl/hippiegirl_head",
        "common/characters/twin1/twin1",
        "common/characters/twin1/twin1_head_left",
        "common/characters/twin1/twin1_head_right",
        "common/characters/twin2/twin2",
        "common/characters/twin2/twin2_head_left",
        "common/characters/twin2/twin2_head_right",
        "common/characters/metrosexual/metrosexual",
        "common/characters/metrosexual/metrosexual_head",
        "common/characters/mother/mother",
        "common/characters/mother/mother_head",
        "common/characters/muscleboy/muscleboy",
        "common/characters/muscleboy/muscleboy_head",
        "common/characters/grandma/grandma",
        "common/characters/grandma/grandma_head",
        "common/characters/grandpa/grandpa",
        "common/characters/grandpa/grandpa_head",
        "common/characters/pregnantwoman/pregnant",
        "common/characters/pregnantwoman/pregnant_head",
        "common/characters/emo/emo",
        "common/characters/emo/emo_head",
        "common/characters/overlays/heart.xml",
        "common/characters/overlays/shadow.png",
        "common/characters/overlays/heartplus.png",
        "common/characters/overlays/heartminus.png",
        "common/characters/ideas/balloon.png",
    },
    -- The bobbing arrow of the tutorial's pointers and the shop's upgrade markers.
    markers = { "common/stations/overlays/arrow_upgrade.png" },
    staff = {
        "common/characters/jade/jade_face",
        "common/characters/janitor/janitor",
        "common/characters/massagehelper/massagehelper",
        "common/characters/teahelper/teahelper",
        "common/characters/villain/villain",
    },
    sounds = sounds,
}
