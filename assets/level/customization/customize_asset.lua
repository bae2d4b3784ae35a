-- What the dressing room loads: the heroine and every variant of her dress items with
-- their thumbnails, the swatch pictures and locks, the save ribbon, the fade background,
-- the colour sound and the room's music. (Its own background picture is read directly.)
local pictures = {
    "common/screens/fadebackground.jpg",
    "level/customization/texture/jadedressed.png",
    "level/customization/texture/swatch.png",
    "level/customization/texture/swatch_overlay.png",
    "level/customization/texture/swatch_glow.png",
    "level/customization/texture/lock.png",
    "level/customization/texture/lock_texture.png",
    "level/customization/texture/save_box.png",
}
local variants = { jade_legs = 1, jade_dress = 1, jade_detail = 6, jade_shoes = 1 }
for item, count in pairs(variants) do
    for k = 0, count - 1 do
        table.insert(pictures, "level/customization/texture/" .. item .. k)
        table.insert(pictures, "level/customization/texture/" .. item .. k .. "_thumb")
    end
end
LoadAssetsFromScript {
    pictures = pictures,
    sounds = {
        { "audio/music/music_custom.ogg", "music_type" },
        { "audio/sfx/customization/custom_select_color.ogg", "sfx_type" },
    },
}
