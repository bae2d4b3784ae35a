-- The game window of the flow test: the running activity on the whole screen and its score.
MakeDialog {
    WndGame { name = "game", x = 0, y = 0, w = 800, h = 600 },
    Text { name = "txtScore", x = 20, y = 20, w = 200, h = 40, label = "",
           font = { "fonts/arial_rounded.mvec", 30, Color(110, 66, 38) } },
}
