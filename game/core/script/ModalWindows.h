#pragma once

// Opening window scripts from code as the dialog scripts do: a new modal window above
// the top one (DoModal), or in place of it (SwapToModal). Names are file names under
// "scripts/windows/". The window script runs the text with the top modal window as the
// parent of what it builds; the dialog flow must be waiting (a script-side DoModal
// yields). Main thread only.

#include "engine/foundation/core/TString.h"

class TScript;

namespace YOLT::Core {

// "DoModal('scripts/windows/<name>')". The window script, or null (nothing opened) when
// there is none or the name could not stand in the text (a quote, a backslash or a line
// break, logged).
TScript* RunDoModal(const TString& name);
// "SwapToModal('scripts/windows/<name>')", answered as RunDoModal.
TScript* RunSwapToModal(const TString& name);

} // namespace YOLT::Core
