-- The screen that follows a finished activity, until the game's level selector exists:
-- a word of praise and a button back to where the player came from.
gNotice = {
    title = GetString("selector_title"),
    message = GetString("selector_message"),
    buttons = { { name = "btnContinue", label = GetString("btn_continue"), default = true } },
    background = "common/screens/calm_bg.png",
}
ReadFile("scripts/windows/panelnotice.lua")
