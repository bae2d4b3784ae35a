/*
 * Implements the treatment jar and a class-wide shelf of jars and prices. The script creator
 * builds a jar from its Lua table, records the type's price and lists the jar on the shelf. Each
 * jar takes itself off the shelf when it is destroyed or used up. Consume lowers an enhanced jar's
 * quantity and writes it to the host's record, and RemoveIfUsedUp then takes an empty jar out of
 * the level. A click on the picture sends SupplyDelivered to every station of the floor.
 */
#include "game/spa/treatments/Treatment.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/data/GameUserData.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/decorations/Marker.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/treatments/TreatmentBin.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

// A process-wide registry indexed by type 0..2. It holds raw pointers and owns no jar.
struct Shelf
{
    std::array<float, Treatment::kTypeCount> typePrices{};
    std::array<std::vector<Treatment*>, Treatment::kTypeCount> enhancedJars;
    std::array<Treatment*, Treatment::kTypeCount> plainJars{};
};

Shelf& GetShelf()
{
    static Shelf shelf;
    return shelf;
}

} // namespace

Treatment::Treatment(Core::EntityHost* host, int32_t type, bool enhanced, int32_t quantity)
    : Identified(MakeSprite(host, type, enhanced)), mType(type), mEnhanced(enhanced),
      mQuantity(quantity), mHighlight(GetSprite(), host)
{
    // Its stock is written to the host's record as it is used.
    SetHost(host);
    if (mEnhanced && GetSprite()) {
        mQuantityMarker = std::make_unique<Marker>(mQuantity, Marker::kQuantityImage,
                                                   TColor(1.0f, 1.0f, 1.0f, 1.0f));
        GetSprite()->AddChild(mQuantityMarker->GetSprite());
    }
}

Treatment::~Treatment()
{
    LeaveShelf();
}

std::shared_ptr<TSprite> Treatment::MakeSprite(const Core::EntityHost* host, int32_t type,
                                               bool enhanced)
{
    // A null host or a type outside 0..2 gives a sprite created without a texture.
    if (host == nullptr || !IsValidType(type))
        return TSprite::Create(0);
    const char* name = enhanced ? kEnhancedPictures[type] : kPlainPictures[type];
    return TSprite::Create(0, host->GetTexture(name));
}

// ---- the script creator ----

void Treatment::CreateFromScript(SpaFloor* floor, TLuaTable* table)
{
    if (table == nullptr)
        return;
    const auto type = LuaBinding::ToInteger<int32_t>(table->GetNumber("type", kNoType));
    if (!IsValidType(type)) {
        // The missing type (-1) and the unused type 3 are skipped without a log line.
        if (type != kNoType && type != kUnusedType)
            TraceLog("ERROR: spa: Treatment: type %d is not a treatment type (0 to 2)", type);
        return;
    }
    if (floor == nullptr) {
        TraceLog("ERROR: spa: Treatment: no spa level to place it in");
        return;
    }
    const bool enhanced = table->GetBool("enhanced", false);
    // Plain jars get quantity -1, and an enhanced jar takes the player's stock of its type.
    const int32_t stock = enhanced ? floor->GetActivity().GetRecord().GetTreatmentStock(type) : -1;
    // With no enhanced stock nothing is created, and this script's cost is not recorded.
    if (enhanced && stock <= 0)
        return;
    const auto cost = static_cast<float>(table->GetNumber("cost", kDefaultCost));
    Treatment* jar = floor->AddTreatment(
        std::make_unique<Treatment>(&floor->GetActivity(), type, enhanced, stock));
    jar->LoadFromTable(*table);
    Shelf& shelf = GetShelf();
    // Every created jar of the type overwrites the price: a plain jar costing 5 followed by an
    // enhanced one costing 8 leaves 8.
    shelf.typePrices[type] = cost;
    if (!enhanced) {
        shelf.plainJars[type] = jar;
        return;
    }
    const TVec3 position = jar->GetPosition();
    // An enhanced jar placed by its script at (100, 200) ends at (96, 208) with z 1.
    jar->SetPosition(TVec3(position.x + kEnhancedShiftX, position.y + kEnhancedShiftY, 1.0f));
    jar->SetZLayer(jar->GetZOrder());
    shelf.enhancedJars[type].push_back(jar);
}

// ---- class-wide ----

float Treatment::GetTypePrice(int32_t type)
{
    return IsValidType(type) ? GetShelf().typePrices[type] : 0.0f;
}

bool Treatment::HasEnhanced(int32_t type)
{
    return IsValidType(type) && !GetShelf().enhancedJars[type].empty();
}

const std::vector<Treatment*>& Treatment::GetEnhancedJars(int32_t type)
{
    static const std::vector<Treatment*> kNone;
    return IsValidType(type) ? GetShelf().enhancedJars[type] : kNone;
}

Treatment* Treatment::GetPlainJar(int32_t type)
{
    return IsValidType(type) ? GetShelf().plainJars[type] : nullptr;
}

void Treatment::ClearShelf()
{
    Shelf& shelf = GetShelf();
    for (std::vector<Treatment*>& jars : shelf.enhancedJars)
        jars.clear();
    shelf.plainJars.fill(nullptr);
}

void Treatment::ResetShelf()
{
    GetShelf() = Shelf();
}

void Treatment::LeaveShelf()
{
    if (!IsValidType(mType))
        return;
    Shelf& shelf = GetShelf();
    // Removes every entry of this jar from its type's enhanced list. The plain slot is cleared
    // only if it holds this jar.
    std::erase(shelf.enhancedJars[mType], this);
    if (shelf.plainJars[mType] == this)
        shelf.plainJars[mType] = nullptr;
}

// ---- the jar ----

void Treatment::Consume()
{
    if (!mEnhanced)
        return;
    // The count stops at 0: a jar at 0 stays at 0 and writes 0 again.
    mQuantity = std::max(mQuantity - 1, 0);
    if (Core::EntityHost* host = GetHost())
        host->GetRecord().SetTreatmentStock(mType, mQuantity);
    if (mQuantityMarker != nullptr)
        mQuantityMarker->SetNumber(mQuantity);
}

void Treatment::RemoveIfUsedUp()
{
    if (!mEnhanced || mQuantity > 0)
        return;
    // The jar leaves the shelf before the host removes it, so no shelf list keeps a pointer to it.
    RaiseReminderEvent(kUsedUpReminderEvent, *this);
    LeaveShelf();
    if (Core::EntityHost* host = GetHost())
        host->RemoveEntity(this);
}

TColor Treatment::GetCentreColour() const
{
    std::shared_ptr<TTexture> texture = GetSprite() ? GetSprite()->GetTexture() : nullptr;
    uint32_t* pixels = nullptr;
    int pitch = 0;
    // Without a texture, or when the texture cannot be locked, the colour is opaque white.
    if (!texture || !texture->Lock(pixels, pitch))
        return TColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Negative sizes count as 0, so a 64 by 32 texture samples (32, 16).
    const auto x = static_cast<unsigned>(std::max(texture->GetWidth(), 0)) / 2;
    const auto y = static_cast<unsigned>(std::max(texture->GetHeight(), 0)) / 2;
    // Here pitch counts pixels per row, because it indexes the 32-bit pixel array.
    const uint32_t pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(pitch) + x];
    texture->Unlock();
    auto channel = [pixel](int shift) {
        return static_cast<float>((pixel >> shift) & 0xFFu) / 255.0f;
    };
    // Bits 16-23 give red, 8-15 green, 0-7 blue and 24-31 alpha, so 0xFF804020 gives about (0.502,
    // 0.251, 0.125, 1).
    return TColor(channel(16), channel(8), channel(0), channel(24));
}

// ---- Entity ----

bool Treatment::CanHighlight() const
{
    const SpaFloor* floor = SpaFloor::Of(*this);
    if (floor == nullptr)
        return false;
    const std::vector<Station*>& stations = floor->GetStations();
    // One treatment table that reports a supply item is enough.
    return std::any_of(stations.begin(), stations.end(), [](const Station* station) {
        return station->GetKind() == StationKind::TreatmentTable && station->HasSupplyItem();
    });
}

bool Treatment::HitsPicture(const TVec2& point) const
{
    std::shared_ptr<TSprite> sprite = GetSprite();
    return sprite && sprite->HitTest(point, GetParentWorldMatrix(), -1, 0);
}

bool Treatment::OnMouseDown(const TVec2& point)
{
    if (!HitsPicture(point))
        return false;
    // The tutorial event is raised for every hit, even when the jar has no floor.
    RaiseTutorialEvent(kPickedTutorialEvent, *this);
    SpaFloor* floor = SpaFloor::Of(*this);
    if (floor == nullptr)
        return true;
    // A copy: a station may leave the level while it answers.
    const std::vector<Station*> stations = floor->GetStations();
    for (Station* station : stations)
        Send(station, ToNumber(StationMessage::SupplyDelivered));
    if (TreatmentBin* bin = floor->GetTreatmentBin())
        bin->StopGlowing();
    return true;
}

bool Treatment::OnMouseMove(const TVec2& point)
{
    if (HitsPicture(point) && CanHighlight()) {
        ShowHighlight();
        return true;
    }
    HideHighlight();
    return false;
}

} // namespace YOLT::Velmora
