#pragma once

// A jar of treatment on the spa's shelf. There are three treatment types (0 mud,
// 1 citric, 2 seaweed), each in a plain form, always on the shelf and never used up, and
// an enhanced form (chocolate, aloe, butter) made in the Mixer and stocked in the
// player's progress record (GameUserData::GetTreatmentStock); an enhanced jar shows its
// quantity and goes when it is used up.
//
// The player picks a jar with a click while a treatment table waits for one: every
// station of the level gets SupplyDelivered from the jar, and the waiting table takes it
// (the others ignore it). The jar glows under the pointer only while some table waits.
// The table applies it to its customer (Consume) and, when its work is over, lets an
// enhanced jar go once it is empty (RemoveIfUsedUp).
//
// Class-wide: each type's price, from the "cost" of the jar created last for the type
// (customers read it for the treatment bonus); the enhanced jars on the shelf per type
// (HasEnhanced); the plain jar per type. A jar leaves these lists when it is destroyed;
// the level empties them when it starts (ClearShelf).
//
// Lua (entity registry):
//   Treatment{type = 0..2, enhanced = bool, cost = price, x = , y = , EntityName = , ...}
//   a missing type (or 3) creates nothing, and so does any other type outside 0..2 (with
//   a log line); an enhanced jar is created only while the player has some in stock.
//
// Main thread only.

#include "engine/foundation/math/TColor.h"
#include "game/core/entity/Entity.h"
#include "game/core/script/Identified.h"
#include "game/spa/decorations/GlowHighlight.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TLuaTable;
class TTexture;

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::Velmora {

class SpaFloor;

class Marker;

class Treatment : public Core::Identified<Core::Entity, "Treatment">
{
public:
    static constexpr int32_t kTypeCount = 3;
    static constexpr int32_t kNoType = -1;
    // The type level scripts give for a treatment they leave out.
    static constexpr int32_t kUnusedType = 3;
    static constexpr float kDefaultCost = -1.0f;
    // Where an enhanced jar stands relative to the script's point.
    static constexpr float kEnhancedShiftX = -4.0f;
    static constexpr float kEnhancedShiftY = 8.0f;
    static constexpr const char* kPlainPictures[kTypeCount] = {
        "common/stations/treatments/mud.png", "common/stations/treatments/citric.png",
        "common/stations/treatments/seaweed.png"};
    static constexpr const char* kEnhancedPictures[kTypeCount] = {
        "common/stations/treatments/chocolate.png", "common/stations/treatments/aloe.png",
        "common/stations/treatments/butter.png"};
    // Events of the tutorial and the reminders.
    static constexpr TutorialEvent kPickedTutorialEvent = TutorialEvent::TreatmentPicked;
    static constexpr ReminderEvent kUsedUpReminderEvent = ReminderEvent::TreatmentUsedUp;

    // A jar of type (0 to 2) with the picture of the current level; quantity -1 for a
    // plain jar. The script creator adds it to the level (BaseLevel::AddTreatment).
    // host: the activity whose pictures the jar takes (null: none, no picture).
    Treatment(Core::EntityHost* host, int32_t type, bool enhanced, int32_t quantity);
    ~Treatment() override;

    // The script creator "Treatment", for the day of floor (null: refused with a log line).
    static void CreateFromScript(SpaFloor* floor, TLuaTable* table);

    // ---- class-wide ----
    // The price of type's treatment; 0 for a type outside 0..2.
    static float GetTypePrice(int32_t type);
    // Whether an enhanced jar of type stands on the shelf.
    static bool HasEnhanced(int32_t type);
    static const std::vector<Treatment*>& GetEnhancedJars(int32_t type);
    // The plain jar of type, or null.
    static Treatment* GetPlainJar(int32_t type);
    // Empties the jar lists (the prices stay).
    static void ClearShelf();
    // Empties the jar lists and forgets the prices (a new process's shelf).
    static void ResetShelf();
    static bool IsValidType(int32_t type) { return type >= 0 && type < kTypeCount; }

    // ---- the jar ----
    int32_t GetType() const { return mType; }
    bool IsEnhanced() const { return mEnhanced; }
    int32_t GetQuantity() const { return mQuantity; }
    // The quantity marker of an enhanced jar, else null.
    const Marker* GetMarker() const { return mQuantityMarker.get(); }
    // An enhanced jar: one fewer (not below 0), written to the player's stock and shown.
    void Consume();
    // An enhanced jar at 0: reminder event 20 (outside the tutorial), off the shelf and
    // out of the level.
    void RemoveIfUsedUp();
    // The colour of the picture's centre pixel (white without a picture).
    TColor GetCentreColour() const;

    // ---- Entity ----
    // True while a treatment table of the level waits for a jar.
    bool CanHighlight() const override;
    void ShowHighlight() override { mHighlight.Show(); }
    void HideHighlight() override { mHighlight.Hide(); }
    bool IsHighlightShown() const { return mHighlight.IsShown(); }
    // On the picture: every station of the level gets SupplyDelivered, the bin stops
    // glowing (tutorial event 17 first while the tutorial runs).
    bool OnMouseDown(const TVec2& point) override;
    // The glow while the pointer is on the picture and a table waits.
    bool OnMouseMove(const TVec2& point) override;

private:
    static std::shared_ptr<TSprite> MakeSprite(const Core::EntityHost* host, int32_t type,
                                               bool enhanced);
    bool HitsPicture(const TVec2& point) const;
    void LeaveShelf();

    int32_t mType;
    bool mEnhanced;
    int32_t mQuantity;
    std::unique_ptr<Marker> mQuantityMarker;
    GlowHighlight mHighlight;
};

} // namespace YOLT::Velmora
