// The minigames' data scripts with whatever values they hold: arbitrary bytes run as a
// script in a limited state (LimitedScriptState.h) where the functions the minigames
// publish for their data are bound to the minigames' own readers: the Mixer's wheels
// ("CreateWheel"), the meditation's thoughts and catch windows ("CreateRelaxingThoughts",
// "CreateStressingThoughts", "ReadIntervals"), the grove's mentor ("Mentor"). Then the
// global tables the minigames read are read as they read them: the Mixer's
// "conveyorBelt", the meditation's "jade", the grove's level tables. Whatever the script
// passes (no number, NaN, huge, negative, tables where numbers go and the reverse),
// reading must neither crash nor hang, and every value read must lie in the range its
// reader promises: a value outside is a fault of the reader, and stops the run.
// Seeds: fuzz/corpus/minigame_data/ and the folders of fuzz/corpus/minigame_data.dirs
// (the game's own minigame scripts).
#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "fuzz/support/LimitedScriptState.h"
#include "game/core/script/ContentReader.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/minigames/mixer/ConveyorBeltConfig.h"
#include "game/minigames/mixer/WheelBoard.h"
#include "game/minigames/sandalwood/Mentor.h"
#include "game/minigames/sandalwood/Sandalwood.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

using YOLT::Core::ContentReader;
using YOLT::Core::NumberRange;
using YOLT::MixerMinigame::WheelBoard;
using YOLT::SandalwoodMinigame::Mentor;
using YOLT::SandalwoodMinigame::Sandalwood;
using YOLT::SpaMeditation::CatchIntervals;
using YOLT::SpaMeditation::MeditationMiniGame;

constexpr const char* kWhere = "fuzz";
// The minigames' other script functions, which read no data, as functions that do
// nothing, so that the game's own scripts run to their end.
constexpr const char* kOtherFunctions =
    "function SetClock() end function SetScoreTextPosition() end function SetHudDock() end "
    "function SetMenuButton() end function SetDuration() end function ResetMinigame() end "
    "function WhiteIngredient() end function FinishTutorial() end function GardenerJade() end "
    "function SetRewardPerCombo() end function CustomizableJade() end "
    "function DressItemPalette() end";

// A value a reader handed out outside its promise: the reader is wrong.
void Expect(bool holds)
{
    if (!holds)
        std::abort();
}

void ExpectIn(double value, NumberRange range)
{
    Expect(std::isfinite(value) && value >= range.low && value <= range.high);
}

void ExpectIn(std::initializer_list<double> values, NumberRange range)
{
    for (double value : values)
        ExpectIn(value, range);
}

// Takes the data functions as the minigames do, and checks what their readers give.
class MiniGameData
{
public:
    void CreateWheel(TLuaTable* table)
    {
        const WheelBoard::WheelSpec spec = WheelBoard::ReadSpec(ContentReader(table, kWhere));
        ExpectIn({spec.x, spec.y}, YOLT::Core::kPlaceRange);
        ExpectIn({spec.speed, spec.speedIncrement, spec.maxSpeed}, WheelBoard::kSpeedRange);
        ExpectIn(spec.acceleration, WheelBoard::kAccelerationRange);
        ExpectIn({spec.shape.radius, spec.shape.scale}, WheelBoard::kSizeRange);
        ExpectIn(spec.shape.slotOffset,
                 {-WheelBoard::kSizeRange.high, WheelBoard::kSizeRange.high});
        ExpectIn(spec.shape.slotCount, WheelBoard::kSlotCountRange);
    }
    void CreateRelaxingThoughts(TLuaTable* table)
    {
        const auto params = MeditationMiniGame::ReadRelaxingParams(ContentReader(table, kWhere));
        ExpectIn(params.extraCount, MeditationMiniGame::kExtraCountRange);
        ExpectIn(
            {params.extraOffset, params.wanderRadius, params.collisionRadius, params.fallDistance},
            MeditationMiniGame::kDistanceRange);
        ExpectIn(params.toughness, MeditationMiniGame::kToughnessRange);
        ExpectIn(params.speed, MeditationMiniGame::kSpeedRange);
        ExpectIn(params.rotSpeed, MeditationMiniGame::kSpinRange);
        ExpectIn({params.age, params.dyingOldAgeTime}, MeditationMiniGame::kTimeRange);
        ExpectIn(params.penalty, MeditationMiniGame::kPenaltyRange);
        ExpectIn(params.scale, MeditationMiniGame::kScaleRange);
    }
    void CreateStressingThoughts(TLuaTable* table)
    {
        const auto params = MeditationMiniGame::ReadStressingParams(ContentReader(table, kWhere));
        ExpectIn(params.extraCount, MeditationMiniGame::kExtraCountRange);
        ExpectIn({params.vision, params.radius}, MeditationMiniGame::kDistanceRange);
        ExpectIn({static_cast<double>(params.minWaitingTime),
                  static_cast<double>(params.maxWaitingTime), params.eatingTime},
                 MeditationMiniGame::kTimeRange);
        ExpectIn(params.toughness, MeditationMiniGame::kToughnessRange);
        ExpectIn(params.speed, MeditationMiniGame::kSpeedRange);
        ExpectIn(params.rotSpeed, MeditationMiniGame::kSpinRange);
        ExpectIn(params.scale, MeditationMiniGame::kScaleRange);
    }
    void ReadIntervals(TLuaTable* table)
    {
        intervals.ReadIntervals(ContentReader(table, kWhere));
        for (auto window : {CatchIntervals::Window::Instant, CatchIntervals::Window::Quick,
                            CatchIntervals::Window::Average, CatchIntervals::Window::Slow}) {
            const CatchIntervals::Range& range = intervals.Get(window);
            ExpectIn({range.minMs / 1000.0, range.maxMs / 1000.0},
                     {0.0, CatchIntervals::kSecondsRange.high + 1.0});
            ExpectIn(range.points, CatchIntervals::kPointsRange);
            ExpectIn(range.lift, CatchIntervals::kLiftRange);
        }
        for (uint32_t age : {0u, 999u, 1500u, 3000u, 60000u, 0xFFFFFFFFu})
            (void)intervals.Classify(age);
    }
    void MakeMentor(TLuaTable* table)
    {
        const Mentor::Settings settings =
            Sandalwood::ReadMentorSettings(ContentReader(table, kWhere));
        ExpectIn({settings.position.x, settings.position.y, settings.commandPosition.x,
                  settings.commandPosition.y},
                 YOLT::Core::kPlaceRange);
        const int32_t least = Mentor::ClampSize(settings.commandSizeMin);
        Expect(least >= 1 && least <= Mentor::kMostCommandSize);
        ExpectIn(settings.commandSizeMax, {0.0, Mentor::kMostCommandSize + 1.0});
    }

    CatchIntervals intervals;
    TLifeline lifeline;
};

// The global tables, read as the minigames read them.
void ReadGlobals(lua_State* L)
{
    const auto belt = YOLT::MixerMinigame::ReadConveyorBeltConfig(
        ContentReader::Global(L, "conveyorBelt", kWhere));
    ExpectIn({belt.x, belt.y, belt.dispenserPos, belt.slidePosX, belt.slidePosY,
              belt.slideFinalPosY, belt.fallPosition},
             YOLT::Core::kPlaceRange);
    ExpectIn({belt.conveyorSpeed, belt.bottleAcceleration, belt.bottleUpSpeed,
              belt.bottleUpSpeedIncreaseRate},
             YOLT::MixerMinigame::kBeltSpeedRange);
    ExpectIn(belt.maxBottles, YOLT::MixerMinigame::kMaxBottlesRange);

    const auto jade =
        MeditationMiniGame::ReadJadeSettings(ContentReader::Global(L, "jade", kWhere));
    ExpectIn({jade.radius, jade.maxHeight, jade.initialHeight, jade.happyHeight, jade.dustHeight},
             MeditationMiniGame::kDistanceRange);
    ExpectIn(jade.speed, MeditationMiniGame::kSpeedRange);
    ExpectIn(jade.gravity, MeditationMiniGame::kGravityRange);

    Sandalwood::LevelTables tables;
    Sandalwood::ReadLevelTables(L, kWhere, tables);
    ExpectIn({static_cast<double>(tables.creationIntervalMin),
              static_cast<double>(tables.creationIntervalMax)},
             Sandalwood::kIntervalRange);
    ExpectIn(tables.commandProbability, {0.0, 1.0});
    const Sandalwood::ProductRanges& ranges = tables.ranges;
    for (const TVec3* velocity :
         {&ranges.fruitMin, &ranges.fruitMax, &ranges.flowerMin, &ranges.flowerMax})
        ExpectIn({velocity->x, velocity->y, velocity->z}, Sandalwood::kVelocityRange);
    ExpectIn({ranges.leafRotationMin, ranges.leafRotationMax, ranges.leafIncrementMin,
              ranges.leafIncrementMax},
             Sandalwood::kAngleRange);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    {
        LimitedScriptState state;
        lua_State* L = state.L();
        if (L != nullptr) {
            MiniGameData data;
            YOLT::Core::ScriptPublisher(L, data, data.lifeline)
                .Add<&MiniGameData::CreateWheel>("CreateWheel")
                .Add<&MiniGameData::CreateRelaxingThoughts>("CreateRelaxingThoughts")
                .Add<&MiniGameData::CreateStressingThoughts>("CreateStressingThoughts")
                .Add<&MiniGameData::ReadIntervals>("ReadIntervals")
                .Add<&MiniGameData::MakeMentor>("Mentor");
            if (luaL_loadbuffer(L, kOtherFunctions, std::strlen(kOtherFunctions), "=stubs") == 0)
                lua_pcall(L, 0, 0, 0);
            if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes), size, "=minigame") == 0)
                lua_pcall(L, 0, 0, 0);
            ReadGlobals(L);
        }
    }
    return 0;
}
