-- The screen that follows a finished activity, until the game's level selector exists:
-- a word of praise and a button back to where the player came from, with the front end's
-- music (the activity took its own along when it ended).
gNotice = {
    title = GetString("selector_title"),
    message = GetString("selector_message"),
    buttons = { { name = "btnContinue", label = GetString("btn_continue"), default = true } },
    background = "common/screens/calm_bg.png",
    bgm = "audio/music/music_menu.ogg",
}
ReadFile("scripts/windows/panelnotice.lua")
