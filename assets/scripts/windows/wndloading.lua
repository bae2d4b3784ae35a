-- The loading screen between the level selector and an activity: the calm backdrop and
-- the loading bar, which fills from the left as the activity's pictures and sounds load
-- (the loading window's pictures are the bar's name + "_bg" and "_bar", 420 x 44). The
-- window must be called "WndLoading": the transition that opens this screen finds it by
-- that name to tell it what to load.
MakeDialog {
    Bitmap { name = "background", image = "common/screens/fadebackground.jpg", x = 0, y = 0 },
    WndLoading { name = "WndLoading", x = 0, y = 0, w = 800, h = 600,
                 progBarImage = "common/gui/loading_bar", progBarX = 190, progBarY = 470 },
}
