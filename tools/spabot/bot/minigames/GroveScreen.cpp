/*
 * Builds a GroveScreen from drawn sprites alone, naming each picture by comparing its texture
 * pointer with the game's textures for each product kind and variant. The mentor's visible
 * children are split into dark and lit order icons. The dark ones are sorted left to right and
 * kept unless a lit icon sits over them. Visible products whose picture is recognised carry their
 * position, velocity and object pointer. The basket's box and the gardener's x are copied when
 * present and otherwise stay 0.
 */
#include "tools/spabot/bot/minigames/GroveScreen.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/minigames/sandalwood/Basket.h"
#include "game/minigames/sandalwood/GardenerJade.h"
#include "game/minigames/sandalwood/Mentor.h"
#include "game/minigames/sandalwood/Sandalwood.h"
#include "game/minigames/sandalwood/TreeProduct.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace YOLT::Velmora {

namespace {

using SandalwoodMinigame::ProductId;
using SandalwoodMinigame::Sandalwood;

// The product a picture shows, among the pictures named prefix/suffix.
std::optional<ProductId> Recognise(Sandalwood& game, const TTexture* shown, const TString& prefix,
                                   const TString& suffix)
{
    if (shown == nullptr)
        return std::nullopt;
    // Every kind from kFruit to kFlower is tried with every variant, and the first match wins. The
    // match is by pointer, so only the very texture the game holds for that name counts.
    for (int32_t kind = ProductId::kFruit; kind <= ProductId::kFlower; ++kind)
        for (int32_t variant = 0; variant < ProductId::kVariantCount; ++variant)
            if (game.GetTexture(ProductId::BuildTextureName(kind, variant, prefix, suffix)).get() ==
                shown)
                return ProductId{kind, variant};
    return std::nullopt;
}

struct Icon
{
    ProductId id;
    float middleX = 0.0f;
    float halfWidth = 0.0f;
};

// The mentor's visible order pictures, dark or lit, with where they stand.
void ReadIcons(Sandalwood& game, std::vector<Icon>& dark, std::vector<Icon>& lit)
{
    SandalwoodMinigame::Mentor& mentor = *game.GetMentor();
    DrawState parent;
    mentor.GetWorldMatrix(parent);
    for (const std::shared_ptr<TSprite>& child : mentor.GetSprite()->GetChildren()) {
        if (!child->IsVisible())
            continue;
        TRect box;
        // Bounds are taken under the mentor's world matrix, so the middles of all icons can be
        // compared with each other.
        child->GetBounds(box, parent, 0);
        const auto middle = static_cast<float>(box.left + box.right) * 0.5f;
        const auto half = static_cast<float>(box.right - box.left) * 0.5f;
        // A child matching a dark name goes to dark; only otherwise is the plain "command" name
        // tried, and children matching neither are ignored.
        if (const auto id = Recognise(game, child->GetTexture().get(), "command", "dark"))
            dark.push_back({*id, middle, half});
        else if (const auto id = Recognise(game, child->GetTexture().get(), "command", ""))
            lit.push_back({*id, middle, half});
    }
}

} // namespace

GroveScreen GroveScreen::Look(Sandalwood& game)
{
    GroveScreen screen;
    if (game.GetMentor() != nullptr) {
        std::vector<Icon> dark;
        std::vector<Icon> lit;
        ReadIcons(game, dark, lit);
        // Sorting the dark icons by middle gives wanted its left to right order.
        std::sort(dark.begin(), dark.end(),
                  [](const Icon& a, const Icon& b) { return a.middleX < b.middleX; });
        for (const Icon& icon : dark) {
            bool covered = false;
            for (const Icon& over : lit)
                covered = covered || std::fabs(over.middleX - icon.middleX) < icon.halfWidth;
            if (!covered)
                screen.wanted.push_back(icon.id);
        }
    }
    for (const SandalwoodMinigame::TreeProduct* product : game.GetProducts()) {
        const std::shared_ptr<TSprite> sprite = product->GetSprite();
        // Hidden products are left out, like the unrecognised ones after them.
        if (sprite == nullptr || !sprite->IsVisible())
            continue;
        const auto id = Recognise(game, sprite->GetTexture().get(), "", "");
        if (!id)
            continue;
        const TVec3 at = product->GetPosition();
        const TVec3 moving = product->GetVelocity();
        // The product pointer is the identity, so the same object can be matched from one look to
        // the next.
        screen.products.push_back({product, *id, at.x, at.y, moving.x, moving.y});
    }
    if (game.GetBasket() != nullptr) {
        TRect box;
        game.GetBasket()->GetBounds(box, game.GetBasket()->GetParentWorldMatrix());
        screen.basketLeft = static_cast<float>(box.left);
        screen.basketRight = static_cast<float>(box.right);
        screen.basketTop = static_cast<float>(box.top);
    }
    // Without a gardener, gardenerX stays 0.
    if (game.GetGardener() != nullptr)
        screen.gardenerX = game.GetGardener()->GetPosition().x;
    return screen;
}

} // namespace YOLT::Velmora
