#pragma once

// Where the reminder manager shows its hints: the game's top modal window
// (WindowReminderView), or a recorder in tests. Main thread only.

#include "engine/foundation/core/TString.h"

namespace YOLT::Velmora {

class ReminderView
{
public:
    virtual ~ReminderView() = default;
    // Whether a reminder window is open now.
    virtual bool IsReminderOpen() const = 0;
    // Opens a reminder window showing text.
    virtual void ShowReminder(const TString& text) = 0;
};

} // namespace YOLT::Velmora
