#pragma once

// The base of every game object: stations, customers, workers, food, HUD elements,
// minigame pieces. An entity owns a tree of child entities and shows at most one engine
// sprite, which holds its picture and its local transform (position, scale, anchor; the
// layer it draws in is the sprite's, TSprite::SetLayer). The entity draws itself and its
// children under a combined draw state, answers hit tests, passes mouse events down the
// tree, reads its common properties from a script table and reports the depth by which
// an activity orders its main layer.
//
// Drawing: the own sprite is placed among the children by the sprite draw index (below
// 0: before every child; i: just before child i; at or past the child count: after the
// last), each child drawn under the own state composed with the parent's; PostDraw ends
// every Draw. An entity without a sprite, or with a hidden one, draws neither itself nor
// its children; only PostDraw runs.
//
// Hit tests offer the point to the children from the last to the first (the topmost
// wins), then to the own sprite. Mouse dispatch offers an event to the children from the
// last to the first as well, without any hit test: a press, right press or release ends
// with the first child that takes it; a move reaches every child. Then the entity's own
// handler answers.
//
// Measuring, hit-testing and sorting by y need a sprite; an entity without one measures
// as an empty box, is never hit and sorts at 0.
//
// An entity reaches its activity (EntityHost) through the root of its tree, which is one
// of the activity's layers: an entity outside every activity's tree has no host, and its
// telegrams are refused with a log line, never delivered at once. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TRect.h"
#include "engine/foundation/math/TVec2.h"
#include "engine/foundation/math/TVec3.h"
#include "engine/graphics/DrawState.h"
#include "engine/script/TLifeline.h"
#include "game/core/ai/GameValue.h"
#include "game/core/script/Identified.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TLuaTable;
class TSprite;

namespace YOLT::Core {

class EntityHost;
class Telegram;

class Entity : public Identified<ClassIdentity, "Entity">
{
public:
    // The depth that means "sort by the sprite's y".
    static constexpr int32_t kDepthFromY = -1;
    // Class and name of the sender, the message, class of the receiver.
    static constexpr const char* kSendRefusedLog =
        "ERROR: entity: %s \"%s\": telegram %d to %s refused: not in an activity";

    // sprite may be empty; the entity shares it with whoever else holds it.
    explicit Entity(std::shared_ptr<TSprite> sprite = nullptr);
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // ---- tree ----
    // Appends child and makes this entity its parent; the child (null: nothing) is
    // returned.
    Entity* AddChild(std::unique_ptr<Entity> child);
    // Takes child out of the list and hands it back without a parent; null when child is
    // not a child of this entity. Each child knows its place in the list, so nothing is
    // searched (the children after it move up one place).
    std::unique_ptr<Entity> RemoveChild(Entity* child);
    // Exchanges the places of the children at indices a and b; nothing when either is past
    // the end.
    void SwapChildren(size_t a, size_t b);
    // Orders the children by less, keeping the order of those it finds equal.
    template <class TLess> void StableSortChildren(TLess less)
    {
        std::stable_sort(mChildren.begin(), mChildren.end(),
                         [&less](const std::unique_ptr<Entity>& a,
                                 const std::unique_ptr<Entity>& b) { return less(*a, *b); });
        IndexChildren(0);
    }
    // The index-th child in list order, or null past the end.
    Entity* GetChild(size_t index) const;
    size_t GetChildCount() const { return mChildren.size(); }
    Entity* GetParent() const { return mParent; }
    // Update on this entity, then UpdateTree on each child in list order.
    void UpdateTree();

    // ---- the activity ----
    // The host of the root of the tree (the activity whose layer it is), or null.
    EntityHost* GetHost() const;
    // The host this entity answers while it is a root (null: none): an activity gives it
    // to its layers, and an entity that acts before it is placed may be given the activity
    // it is built for. Once the entity has a parent, the root's host counts. host must
    // outlive the entity or be replaced.
    void SetHost(EntityHost* host) { mHost = host; }
    // A telegram from this entity to receiver through the host's dispatcher, after delay
    // ms (0: at once). The dispatcher's answer (see MessageDispatcher::DispatchMsg); false
    // without a receiver, and false with one log line when the entity has no host.
    bool Send(Entity* receiver, int32_t message, GameValue extra = GameValue(), uint32_t delay = 0)
    {
        return SendFrom(this, receiver, message, extra, delay);
    }
    // The same through this entity's host with another sender (null: nobody), for a
    // telegram whose sender names what it is about (a customer told to go to a station).
    bool SendFrom(ClassIdentity* sender, Entity* receiver, int32_t message,
                  GameValue extra = GameValue(), uint32_t delay = 0);

    // ---- sprite and transform ----
    std::shared_ptr<TSprite> GetSprite() const { return mSprite; }
    // The sprite's local draw state (the identity state without a sprite).
    const DrawState& GetMatrix() const;
    // The translation of the local matrix (z 0); zero without a sprite.
    TVec3 GetPosition() const;
    // Writes x and y of the local translation; nothing without a sprite.
    void SetPosition(const TVec3& position);
    void SetVisible(bool visible);
    // The own draw state composed with every ancestor's, up to the root.
    void GetWorldMatrix(DrawState& out) const;
    // The parent's world draw state, or the identity at a root.
    DrawState GetParentWorldMatrix() const;
    // Whether the own sprites' boxes (each under its parent's world state, children not
    // counted) meet; touching edges count.
    bool Overlaps(const Entity& other) const;

    // ---- fields ----
    const TString& GetName() const { return mName; }
    void SetName(const TString& name) { mName = name; }
    bool IsInputEnabled() const { return mInputEnabled; }
    void SetInputEnabled(bool enabled) { mInputEnabled = enabled; }
    void SetDispatchToChildren(bool dispatch) { mDispatchToChildren = dispatch; }
    void SetHitTestChildren(bool hitTest) { mHitTestChildren = hitTest; }
    void SetHitTestable(bool hitTestable) { mHitTestable = hitTestable; }
    void SetSpriteDrawIndex(int32_t index) { mSpriteDrawIndex = index; }
    int32_t GetUpgradeState() const { return mUpgradeState; }
    void SetZLayer(int32_t zLayer) { mZLayer = zLayer; }
    // Ends with the entity: telegrams and script closures keep its number, not a pointer.
    const TLifeline& GetLifeline() const { return mLifeline; }

    // ---- overridable behaviour ----
    virtual void Update() {}
    virtual void Draw(DrawState parent);
    virtual void PostDraw() {}
    // A telegram for this entity; true when handled.
    virtual bool HandleMessage(const Telegram& telegram);
    // Reads, in this order: "EntityName" (a non-empty string becomes the name),
    // "UpgradeState" (a non-empty string, parsed and passed to SetUpgradeState), "x" and
    // "y" (the position, only when both are at least 0), "zLayer" (the depth, truncated;
    // -1 when absent, so the entity sorts by its y). A value of the wrong type (not a
    // number nor a numeric string for the numbers) reads as the key's default.
    virtual void LoadFromTable(TLuaTable& table);
    virtual void Reset() {}
    virtual bool SetUpgradeState(int32_t state);

    virtual bool DispatchMouseDown(const TVec2& point);
    virtual bool DispatchRightMouseDown(const TVec2& point);
    virtual bool DispatchMouseUp(const TVec2& point);
    virtual bool DispatchMouseMove(const TVec2& point);

    // Scales the sprite so that the entity measures width x height (its matrix scale set
    // back to 1 first); nothing more when it then measures 0 on a side.
    virtual void SetSize(unsigned width, unsigned height);
    // The size of GetBounds under the identity state; 0 for an empty box.
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    // The own sprite's box under parent, united with every child's.
    virtual void GetBounds(TRect& out, const DrawState& parent) const;
    // The entity or descendant under point (children first, the last one first), or null.
    // A negative minAlpha tests boxes only.
    virtual Entity* HitTest(const TVec2& point, const DrawState& parent, int minAlpha);

    // The explicit anchor when one is set, else half the texture's size (whole pixels).
    virtual TVec2 GetAnchor() const;
    virtual void SetAnchor(const TVec2& anchor);
    virtual void ClearAnchor();
    virtual void ShowHighlight() {}
    virtual void HideHighlight() {}
    virtual bool CanHighlight() const { return false; }
    // The depth: the z layer, or with kDepthFromY the sprite's y truncated toward zero.
    virtual int32_t GetZOrder() const;

    // The entity's own answers to mouse events (after the children's).
    virtual bool OnMouseDown(const TVec2& point);
    virtual bool OnRightMouseDown(const TVec2& point);
    virtual bool OnMouseUp(const TVec2& point);
    virtual bool OnMouseMove(const TVec2& point);

protected:
    // The own state under parent (parent itself without a sprite).
    DrawState ComposeWith(const DrawState& parent) const;
    // Calls the own sprite's Draw under parent; nothing without a sprite.
    void DrawOwnSprite(const DrawState& parent);

private:
    // Gives the children from index first on their places in the list.
    void IndexChildren(size_t first);
    // Offers a press, right press or release to the children, then to handler.
    bool DispatchPress(const TVec2& point, bool (Entity::*dispatch)(const TVec2&),
                       bool (Entity::*handler)(const TVec2&));

    TLifeline mLifeline;
    EntityHost* mHost = nullptr; // set on an activity's layers only
    Entity* mParent = nullptr;
    size_t mIndexInParent = 0; // its place in the parent's list, while it has a parent
    std::vector<std::unique_ptr<Entity>> mChildren;
    std::shared_ptr<TSprite> mSprite;
    TString mName;
    bool mDispatchToChildren = true;
    bool mInputEnabled = true;
    int32_t mSpriteDrawIndex = 0;
    int32_t mUpgradeState = 0;
    bool mHitTestChildren = true;
    bool mHitTestable = true;
    int32_t mZLayer = 0;
};

} // namespace YOLT::Core
