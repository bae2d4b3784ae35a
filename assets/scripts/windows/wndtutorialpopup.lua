-- The tutorial's note, run into the top window when the tutorial begins: a card in the
-- top right corner ("WndTutorialPopUp") whose text window "txtEntryDesc" the game fills
-- with each step. The game shows, hides and places it; it stays until the tutorial ends.
MakeDialog {
    WndTutorialPopUp { name = "WndTutorialPopUp", x = 520, y = 20, w = 260, h = 70,
        Bitmap { name = "panel", image = "common/gui/note_panel.png", alpha = true,
                 x = 0, y = 0 },
        Text { name = "txtEntryDesc", x = 40, y = 6, w = 196, h = 58, label = "",
               font = { "fonts/arial_rounded.mvec", 14, Color(110, 66, 38) },
               flags = kPushButtonAlignment },
    },
}
