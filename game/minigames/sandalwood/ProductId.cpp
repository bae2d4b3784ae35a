/*
 * Builds the path of a product picture by appending optional parts to the texture folder.
 */
#include "game/minigames/sandalwood/ProductId.h"

#include <string>

namespace YOLT::SandalwoodMinigame {

TString ProductId::BuildTextureName(int32_t kind, int32_t variant, const TString& prefix,
                                    const TString& suffix)
{
    static const char* const kKindNames[] = {"fruit", "leaf", "flower"};
    static const char* const kVariantNames[] = {"_a", "_b"};
    std::string name = kTextureFolder;
    if (prefix.Length() > 0)
        name += std::string(prefix.CStr()) + "_";
    // Example: (2, 1, "command", "dark") gives level/sandalwood/texture/command_flower_b_dark,
    // while kind 4 adds no kind name.
    if (kind >= kFruit && kind <= kFlower)
        name += kKindNames[kind];
    if (variant >= 0 && variant < kVariantCount)
        name += kVariantNames[variant];
    if (suffix.Length() > 0)
        name += "_" + std::string(suffix.CStr());
    return TString(name.c_str());
}

} // namespace YOLT::SandalwoodMinigame
