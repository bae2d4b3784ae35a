-- The flow test's menu, where a finished activity fades back to: a title on the calm
-- backdrop.
MakeDialog {
    Bitmap { name = "background", image = "common/screens/calm_bg.png", x = 0, y = 0 },
    Text { name = "testmenu", x = 100, y = 200, w = 600, h = 60, label = "#Flow test menu",
           font = { "fonts/arial_rounded.mvec", 40, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
}
