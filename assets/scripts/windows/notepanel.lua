-- The layout of the short notes in the top right corner, read by the note files
-- (wndreminder.lua, wndspatimeup.lua) after they fill gNote:
--   gNote = { text = the note (shown as given), size = its letters' size,
--             lifeTime = ms before the note goes }
-- The note is a "WndReminder" window, which removes itself when its time is over; its
-- text window "txtReminder" may be rewritten by the game. It stands in the top right
-- corner (its right edge at 790), where the game also puts a hint; the activities keep
-- their sand clocks out of that corner.
local note = gNote
gNote = nil

MakeDialog {
    WndReminder { name = "WndReminder", x = 530, y = 10, w = 260, h = 70,
                  lifeTime = note.lifeTime,
        Bitmap { name = "panel", image = "common/gui/note_panel.png", alpha = true,
                 x = 0, y = 0 },
        Text { name = "txtReminder", x = 40, y = 8, w = 196, h = 54, label = "#" .. note.text,
               font = { "fonts/arial_rounded.mvec", note.size, Color(110, 66, 38) },
               flags = kPushButtonAlignment },
    },
}
