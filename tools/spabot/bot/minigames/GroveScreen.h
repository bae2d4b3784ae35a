#pragma once

// What the sandalwood grove's screen shows a player, read from what is drawn and from
// nothing else: the mentor's order icons still dark (the product each asks for, told by
// its picture; an icon with its lit picture over it is caught), the products in the air
// (what each is, told by its picture, where it is and how it moves) and the basket's box.
// A player that decides from this alone decides as a person looking at the screen does.

#include "game/minigames/sandalwood/ProductId.h"

#include <vector>

namespace YOLT::SandalwoodMinigame {
class Sandalwood;
}

namespace YOLT::Velmora {

struct GroveScreen
{
    struct Product
    {
        const void* identity = nullptr; // the same thing from one look to the next
        SandalwoodMinigame::ProductId id;
        float x = 0.0f;
        float y = 0.0f;
        float speedX = 0.0f; // how it moves on the screen (x and y alike)
        float speedY = 0.0f;

        bool operator==(const Product& other) const = default;
    };

    std::vector<SandalwoodMinigame::ProductId> wanted{}; // left to right
    std::vector<Product> products{};                     // an unknown picture: none
    float basketLeft = 0.0f;
    float basketRight = 0.0f;
    float basketTop = 0.0f;
    float gardenerX = 0.0f;

    bool operator==(const GroveScreen& other) const = default;

    static GroveScreen Look(SandalwoodMinigame::Sandalwood& game);
};

} // namespace YOLT::Velmora
