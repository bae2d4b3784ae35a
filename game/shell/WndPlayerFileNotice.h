#pragma once

// The notice at the start about the player file (window type "WndPlayerFileNotice", built
// by "scripts/windows/wndplayerfilenotice.lua", whose text "message" holds the notice):
// the box is fitted to its text. The script lays the box out for a message of the height
// it gives; once the children are made, the message takes the height of its lines, every
// child below it (the OK button, the panel's foot) moves up or down by as much, the
// panel's middle ("panelMiddle", a picture of one height) is stretched to fill the
// difference, and the box, its height changed by as much, is centred in its parent. A
// text too tall for the screen is set smaller, one size at a time (down to
// kSmallestFontSize), so its last sentence, where the damaged file is kept, always
// shows. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"

class TText;

namespace YOLT::Velmora {

class WndPlayerFileNotice
    : public TWindowIdentified<WndPlayerFileNotice, TWindow, "WndPlayerFileNotice">
{
public:
    static constexpr const char* kMessage = "message";
    static constexpr const char* kPanelMiddle = "panelMiddle";
    static constexpr unsigned int kSmallestFontSize = 12;
    // Kept clear above and below the box.
    static constexpr int kScreenMargin = 8;

    void PostChildrenInit(const TWindowStyle& style) override;
    bool Update() override { return false; }

private:
    // The height message's lines take, within room (set smaller when they need more).
    static int FitMessage(TText& message, int room);
    // Moves every child whose top is at or below from by delta.
    void MoveChildrenBelow(int from, int delta);
    void StretchMiddle(int delta);
};

} // namespace YOLT::Velmora
