#pragma once

// Serves the treatment tables as a player does: when a table waits for its jar (its
// customer lies on it and Jade stands by), the bot reads the customer's balloon and
// clicks the jar of the treatment it shows, the enhanced jar when the balloon asks for
// one and the shelf has it; when the balloon shows no jar of the shelf (or none at all),
// any jar of the shelf. One click a table and turn.

#include "tools/spabot/bot/day/BotMove.h"

#include <cstdint>

namespace YOLT::Velmora {

class Customer;
class Treatment;

class ApplyTreatments final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& hands) override;

    // The jar the customer's balloon asks for, as the shelf has it (the plain jar of the
    // type when the enhanced one is gone); null when the balloon shows no treatment.
    static Treatment* FindWishedJar(const Customer& customer);
    // The jar the bot picks for the customer: the wished one, else the level's first.
    static Treatment* ChooseJar(const BaseLevel& level, const Customer* customer);
};

} // namespace YOLT::Velmora
