#include "game/areas/GameAreas.h"

#include "game/core/GameStartup.h"
#include "game/minigames/customization/CustomizationTypes.h"
#include "game/minigames/meditation/MeditationTypes.h"
#include "game/minigames/mixer/MixerTypes.h"
#include "game/minigames/sandalwood/SandalwoodTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/spa/SpaTypes.h"

namespace YOLT::Areas {

namespace {

const GameArea kGameAreas[] = {
    {"spa", &Velmora::RegisterSpaTypes, &Velmora::ResetSpaState},
    // The shell keeps no process-wide objects of its own.
    {"shell", &Velmora::RegisterShellTypes, nullptr},
    // The Mixer keeps no process-wide objects of its own.
    {"mixer", &MixerMinigame::RegisterMixerTypes, nullptr},
    // The catching minigame keeps no process-wide objects either.
    {"sandalwood", &SandalwoodMinigame::RegisterSandalwoodTypes, nullptr},
    // The meditation keeps its state in its activity.
    {"meditation", &SpaMeditation::RegisterMeditationTypes, nullptr},
    // The dressing screen keeps none either.
    {"customization", &CustomizationMinigame::RegisterCustomizationTypes, nullptr},
};

} // namespace

std::span<const GameArea> GetGameAreas()
{
    return kGameAreas;
}

std::vector<void (*)()> GetAreaRegistrations()
{
    std::vector<void (*)()> registrations;
    for (const GameArea& area : kGameAreas)
        registrations.push_back(area.registration);
    return registrations;
}

std::vector<void (*)()> AddGameAreas()
{
    std::vector<void (*)()> added;
    for (const GameArea& area : kGameAreas)
        if (Core::AddAreaRegistration(area.registration))
            added.push_back(area.registration);
    return added;
}

void RemoveGameAreas(const std::vector<void (*)()>& added)
{
    for (void (*registration)() : added)
        Core::RemoveAreaRegistration(registration);
}

void RegisterGameAreas()
{
    for (const GameArea& area : kGameAreas)
        area.registration();
}

} // namespace YOLT::Areas
