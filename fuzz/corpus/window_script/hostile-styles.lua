-- The game's windows with style values no dialog has: sizes below zero and far too
-- large, fonts and pictures that are missing, colours out of range, commands that fail.
MakeDialog
{
    WndCredits { name = "c", x = -100000, y = 1e9, w = -5, h = 0, creditsFile = "no/such.txt",
                 fontSize = -30, initialPosY = 0/0, finalPosY = 1/0, speed = -1/0 },
    Text { name = "t", x = 0, y = 0, w = 2^31, h = -2^31, label = "no_such_string",
           font = { "fonts/none.mvec", -4, Color(999, -1, 0/0) } },
    Bitmap { name = "b", image = "no/such.png", x = 1/0, y = -1/0 },
    YoltButton { name = "y", x = 0, y = 0, graphics = { "a.png", 5, {} },
                 label = 7, command = function() error("a failing command") end },
    WndGame { name = "g", x = 0, y = 0, w = 0, h = 0 },
    WndLevelSelectorX { name = "s", x = 0, y = 0, w = 800, h = 600 },
}
