-- The short word before a day's or a minigame's play starts: "Get ready!" across a cream
-- panel without a title band. It closes by itself after a second, or on any key, and the
-- activity's clock then starts from its full time.
MakeDialog {
    Bitmap { name = "panel", image = "common/gui/message_panel.png", alpha = true,
             x = 170, y = 225 },
    Text { name = "message", x = 190, y = 258, w = 420, h = 80,
           label = "#" .. GetString("message_ready"),
           font = { "fonts/arial_rounded.mvec", 34, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    WndMessage { name = "WndMessage", x = 0, y = 0, w = 800, h = 600, countDown = 1000 },
}
