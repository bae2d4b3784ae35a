#pragma once

// text with every "\" and "<" escaped by a "\" before it, so that the text layout's
// markup (TTextStyleStack) shows it as it is: for texts that come from people, such as
// players' names, which must never become tags (a link, a line break, a font).

#include "engine/foundation/core/TString.h"

TString EscapeMarkup(const TString& text);
