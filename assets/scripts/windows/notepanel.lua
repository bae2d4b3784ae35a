-- The layout of the short notes at the top of the screen, read by the note files
-- (wndreminder.lua, wndspatimeup.lua, wndspalastguests.lua) after they fill gNote:
--   gNote = { text = the note (shown as given), size = its letters' size,
--             lifeTime = ms before the note goes, place = where it stands }
-- The note is a "WndReminder" window, which removes itself when its time is over; its
-- text window "txtReminder" may be rewritten by the game. Its places, each clear of the
-- spa's hourglass (centred at 488, 46) and of the other:
--   "corner" (the default): the top right corner, its right edge at 790, where the game
--     also puts a hint; the activities keep their sand clocks out of that corner;
--   "clock": left of the spa's hourglass, between it and the menu button, over the
--     room's wall, for the day's own notices (the time is up, the last guests), so that
--     a hint can show beside them.
local kPlaces = { corner = { x = 530, y = 10 }, clock = { x = 190, y = 10 } }
local note = gNote
gNote = nil
local place = kPlaces[note.place or "corner"] or kPlaces.corner

MakeDialog {
    WndReminder { name = "WndReminder", x = place.x, y = place.y, w = 260, h = 70,
                  lifeTime = note.lifeTime,
        Bitmap { name = "panel", image = "common/gui/note_panel.png", alpha = true,
                 x = 0, y = 0 },
        Text { name = "txtReminder", x = 40, y = 8, w = 196, h = 54, label = "#" .. note.text,
               font = { "fonts/arial_rounded.mvec", note.size, Color(110, 66, 38) },
               flags = kPushButtonAlignment },
    },
}
