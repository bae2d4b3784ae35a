/*
 * Small text helpers for purchase screens: localised look-ups through the platform, and cash
 * strings with two decimals, optionally after a label and ': '.
 */
#include "game/spa/purchase/PurchaseTexts.h"

#include "engine/foundation/app/TPlatform.h"

#include <cstdio>

namespace YOLT::Velmora {

TString PurchaseText(const TString& key)
{
    return TPlatform::LocalText(key);
}

TString FormatCash(double amount)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "$%.2f", amount);
    return TString(buffer);
}

TString FormatLabelledCash(const TString& label, double amount)
{
    return label + ": " + FormatCash(amount);
}

} // namespace YOLT::Velmora
