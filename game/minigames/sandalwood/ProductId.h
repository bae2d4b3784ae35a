#pragma once

// One product of the catching minigame as the generator, the basket and the mentor name
// it: a kind (0 fruit, 1 leaf, 2 flower; 3 to 5 stand for no product and only fill the
// generator's bag) and a picture variant (0 the "_a" picture, 1 the "_b" picture).

#include "engine/foundation/core/TString.h"

#include <cstdint>

namespace YOLT::SandalwoodMinigame {

struct ProductId
{
    static constexpr int32_t kFruit = 0;
    static constexpr int32_t kLeaf = 1;
    static constexpr int32_t kFlower = 2;
    // Kinds 0 to kKindCount - 1 fill the probability table; only the first three are
    // products.
    static constexpr int32_t kKindCount = 6;
    static constexpr int32_t kVariantCount = 2;
    static constexpr const char* kTextureFolder = "level/sandalwood/texture/";

    int32_t kind = 0;
    int32_t variant = 0;

    bool operator==(const ProductId& other) const = default;
    bool IsProduct() const { return kind >= kFruit && kind <= kFlower; }

    // The picture name: the folder, "prefix_" (when given), "fruit", "leaf" or "flower"
    // (nothing for another kind), "_a" or "_b" (nothing for another variant), "_suffix"
    // (when given). BuildTextureName(1, 0, "", "") is level/sandalwood/texture/leaf_a.
    static TString BuildTextureName(int32_t kind, int32_t variant, const TString& prefix,
                                    const TString& suffix);
};

} // namespace YOLT::SandalwoodMinigame
