-- The screen that follows the final activity, until the game's ending pages exist: the
-- closing words and a button back to where the player came from, with the front end's
-- music (the activity took its own along when it ended).
gNotice = {
    title = GetString("ending_title"),
    message = GetString("ending_message"),
    buttons = { { name = "btnContinue", label = GetString("btn_continue"), default = true } },
    background = "common/screens/calm_bg.png",
    bgm = "audio/music/music_menu.ogg",
}
ReadFile("scripts/windows/panelnotice.lua")
