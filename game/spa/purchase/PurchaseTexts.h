#pragma once

// The texts the purchase windows and the purchase mode write: string-table look-ups and
// the money labels ("$%.2f" alone, or after a label: "Cash: $1234.50"). Main thread only.

#include "engine/foundation/core/TString.h"

namespace YOLT::Velmora {

// The text of key in the platform's string table (the key itself without a platform).
TString PurchaseText(const TString& key);
// "$%.2f" of amount.
TString FormatCash(double amount);
// "%s: $%.2f" of label and amount.
TString FormatLabelledCash(const TString& label, double amount);

} // namespace YOLT::Velmora
