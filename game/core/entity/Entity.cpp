/*
 * Implements a tree of sprite-backed entities. Each parent owns its children through unique
 * pointers, and each child keeps a back pointer and its index in the parent's list. Drawing,
 * bounds and hit tests pass a composed DrawState down the tree, so a child's space is its parent's
 * world space. Presses go to the children from last to first before the entity's own handler, and
 * messages go to the dispatcher of the host stored on the root entity.
 */
#include "game/core/entity/Entity.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/core/data/UpgradeRecord.h"
#include "game/core/entity/EntityHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace YOLT::Core {

namespace {

// Default DrawState used as the identity: the matrix of an entity without a sprite, and the parent
// when measuring in the entity's own space.
const DrawState kIdentity;

// Whether text is a whole decimal number as scripts write it (surrounding blanks allowed).
bool IsNumericText(const TString& text)
{
    const char* start = text.CStr();
    char* end = nullptr;
    // At least one character must read as a number; strtod also skips leading blanks, and trailing
    // blanks are skipped below.
    std::strtod(start, &end);
    if (end == start)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    return *end == '\0';
}

// table[key] as a number: a number or numeric string; anything else (absent included)
// gives defaultValue.
double ReadNumber(TLuaTable& table, const char* key, double defaultValue)
{
    const double value = table.GetNumber(key, defaultValue);
    // A zero read is ambiguous, so it counts only when the string form is numeric: "0" gives 0,
    // while a value that reads as 0 without being numeric text gives defaultValue.
    if (value != 0 || IsNumericText(table.GetString(key)))
        return value;
    return defaultValue;
}

// Scales a matrix row's linear part to length 1 (its direction stays); a zero row stays.
void NormaliseRow(TVec3& row)
{
    // Only x and y, the linear part, are normalised: a row (2, 0) becomes (1, 0), and (0.6, 0.8)
    // already has length 1.
    const float length = std::sqrt(row.x * row.x + row.y * row.y);
    if (length > 0.0f) {
        row.x /= length;
        row.y /= length;
    }
}

} // namespace

Entity::Entity(std::shared_ptr<TSprite> sprite) : mSprite(std::move(sprite)) {}

Entity::~Entity()
{
    // Children lose their back pointer before the vector destroys them, so nothing run during
    // their destruction reaches this entity as it is being destroyed.
    for (const std::unique_ptr<Entity>& child : mChildren)
        child->mParent = nullptr;
}

Entity* Entity::AddChild(std::unique_ptr<Entity> child)
{
    if (!child)
        return nullptr;
    child->mParent = this;
    // The index is the size before the push, which is the child's slot.
    child->mIndexInParent = mChildren.size();
    mChildren.push_back(std::move(child));
    return mChildren.back().get();
}

std::unique_ptr<Entity> Entity::RemoveChild(Entity* child)
{
    if (child == nullptr || child->mParent != this)
        return nullptr;
    const size_t index = child->mIndexInParent;
    // The stored index must still point at this child; otherwise the removal is refused rather
    // than erasing another slot.
    if (index >= mChildren.size() || mChildren[index].get() != child)
        return nullptr;
    std::unique_ptr<Entity> removed = std::move(mChildren[index]);
    mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(index));
    // Later siblings shift down: removing index 1 of four children renumbers the old 2 and 3 as 1
    // and 2.
    IndexChildren(index);
    removed->mParent = nullptr;
    return removed;
}

void Entity::SwapChildren(size_t a, size_t b)
{
    if (a >= mChildren.size() || b >= mChildren.size())
        return;
    // Indexes out of range are ignored; equal indexes leave everything as it was.
    std::swap(mChildren[a], mChildren[b]);
    mChildren[a]->mIndexInParent = a;
    mChildren[b]->mIndexInParent = b;
}

void Entity::IndexChildren(size_t first)
{
    for (size_t i = first; i < mChildren.size(); ++i)
        mChildren[i]->mIndexInParent = i;
}

Entity* Entity::GetChild(size_t index) const
{
    return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

void Entity::UpdateTree()
{
    Update();
    // Pre-order. The size is read each round, so children added during an Update are updated in
    // the same pass.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->UpdateTree();
}

// ---- the activity ----

EntityHost* Entity::GetHost() const
{
    const Entity* root = this;
    // Only the root's host counts; a detached subtree has none, and sends from it are refused.
    while (root->mParent != nullptr)
        root = root->mParent;
    return root->mHost;
}

bool Entity::SendFrom(ClassIdentity* sender, Entity* receiver, int32_t message, GameValue extra,
                      uint32_t delay)
{
    if (receiver == nullptr)
        return false;
    EntityHost* host = GetHost();
    // Without a host the message is logged with both class names and dropped.
    if (host == nullptr) {
        TraceLog(kSendRefusedLog, GetClassName(), mName.CStr(), message, receiver->GetClassName());
        return false;
    }
    return host->GetDispatcher().DispatchMsg(delay, sender, receiver, message, extra);
}

const DrawState& Entity::GetMatrix() const
{
    return mSprite ? mSprite->GetDrawState() : kIdentity;
}

TVec3 Entity::GetPosition() const
{
    // The third matrix row holds the translation; z is reported as 0.
    const TVec3& translation = GetMatrix().matrix.Row(2);
    return TVec3(translation.x, translation.y, 0.0f);
}

void Entity::SetPosition(const TVec3& position)
{
    if (!mSprite)
        return;
    // Only x and y are written, so the row's third component keeps its value.
    TVec3& translation = mSprite->GetDrawState().matrix.Row(2);
    translation.x = position.x;
    translation.y = position.y;
}

void Entity::SetVisible(bool visible)
{
    if (mSprite)
        mSprite->SetVisible(visible);
}

void Entity::GetWorldMatrix(DrawState& out) const
{
    // Recurses up the parents: this entity's own state composed onto the parent's world matrix.
    out = ComposeWith(GetParentWorldMatrix());
}

DrawState Entity::GetParentWorldMatrix() const
{
    DrawState world;
    if (mParent != nullptr)
        mParent->GetWorldMatrix(world);
    return world;
}

bool Entity::Overlaps(const Entity& other) const
{
    if (!mSprite || !other.mSprite)
        return false;
    TRect a;
    TRect b;
    mSprite->GetBounds(a, GetParentWorldMatrix());
    other.mSprite->GetBounds(b, other.GetParentWorldMatrix());
    // Edges are inclusive, so boxes that only touch count as overlapping.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

DrawState Entity::ComposeWith(const DrawState& parent) const
{
    return mSprite ? DrawState::Compose(mSprite->GetDrawState(), parent) : parent;
}

void Entity::DrawOwnSprite(const DrawState& parent)
{
    if (mSprite)
        mSprite->Draw(parent);
}

void Entity::Draw(DrawState parent)
{
    // Without a sprite, or with a hidden one, neither the sprite nor any child is drawn; PostDraw
    // still runs.
    if (mSprite && mSprite->IsVisible()) {
        const DrawState own = ComposeWith(parent);
        bool drawn = false;
        // mSpriteDrawIndex places the sprite among the children: negative draws it first, i draws
        // it just before child i, and an index past the last child draws it after all of them.
        // With three children and index 1 the order is child 0, sprite, child 1, child 2.
        if (mSpriteDrawIndex < 0) {
            DrawOwnSprite(parent);
            drawn = true;
        }
        for (size_t i = 0; i < mChildren.size(); ++i) {
            if (!drawn && static_cast<size_t>(mSpriteDrawIndex) == i) {
                DrawOwnSprite(parent);
                drawn = true;
            }
            // Children draw in the entity's composed space, while its own sprite is given the
            // parent state.
            mChildren[i]->Draw(own);
        }
        if (!drawn)
            DrawOwnSprite(parent);
    }
    PostDraw();
}

bool Entity::HandleMessage(const Telegram& /*telegram*/)
{
    return false;
}

void Entity::LoadFromTable(TLuaTable& table)
{
    const TString name = table.GetString("EntityName");
    // Empty strings leave the name and the upgrade state unchanged.
    if (name.Length() != 0)
        mName = name;
    const TString upgrade = table.GetString("UpgradeState");
    if (upgrade.Length() != 0)
        SetUpgradeState(ParseUpgradeState(upgrade));
    const double x = ReadNumber(table, "x", -1.0);
    const double y = ReadNumber(table, "y", -1.0);
    // Both default to -1, so the position changes only when the table gives both coordinates and
    // neither is negative.
    if (x >= 0 && y >= 0)
        SetPosition(TVec3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    // Without zLayer the entity keeps kDepthFromY, and GetZOrder then orders it by its y.
    mZLayer = LuaBinding::ToInteger<int32_t>(ReadNumber(table, "zLayer", kDepthFromY));
}

bool Entity::SetUpgradeState(int32_t state)
{
    // Always succeeds here.
    mUpgradeState = state;
    return true;
}

bool Entity::DispatchPress(const TVec2& point, bool (Entity::*dispatch)(const TVec2&),
                           bool (Entity::*handler)(const TVec2&))
{
    if (!mInputEnabled)
        return false;
    if (mDispatchToChildren) {
        // From the last child to the first, the reverse of drawing order, so the child drawn on
        // top gets the press first; the first child that handles it ends the search.
        for (size_t i = mChildren.size(); i-- > 0;) {
            // The size is checked again because a handler may remove children during the loop.
            if (i < mChildren.size() && (mChildren[i].get()->*dispatch)(point))
                return true;
        }
    }
    // Reached when input is not passed to children or no child handled it.
    return (this->*handler)(point);
}

bool Entity::DispatchMouseDown(const TVec2& point)
{
    return DispatchPress(point, &Entity::DispatchMouseDown, &Entity::OnMouseDown);
}

bool Entity::DispatchRightMouseDown(const TVec2& point)
{
    return DispatchPress(point, &Entity::DispatchRightMouseDown, &Entity::OnRightMouseDown);
}

bool Entity::DispatchMouseUp(const TVec2& point)
{
    return DispatchPress(point, &Entity::DispatchMouseUp, &Entity::OnMouseUp);
}

bool Entity::DispatchMouseMove(const TVec2& point)
{
    if (!mInputEnabled)
        return false;
    if (mDispatchToChildren) {
        // Every child gets the move whatever it answers; only this entity's own answer is
        // returned.
        for (size_t i = mChildren.size(); i-- > 0;) {
            if (i < mChildren.size())
                mChildren[i]->DispatchMouseMove(point);
        }
    }
    return OnMouseMove(point);
}

void Entity::SetSize(unsigned width, unsigned height)
{
    if (!mSprite)
        return;
    TMat3& matrix = mSprite->GetDrawState().matrix;
    // Normalising takes out any earlier scaling, so the measured size is the unscaled one: an
    // unscaled width of 50 set to 100 scales x by 2.
    NormaliseRow(matrix.Row(0));
    NormaliseRow(matrix.Row(1));
    const int32_t measuredWidth = GetWidth();
    const int32_t measuredHeight = GetHeight();
    // Nothing to scale against, so the entity stays at its unscaled size.
    if (measuredWidth == 0 || measuredHeight == 0)
        return;
    matrix.Scale(static_cast<float>(width) / static_cast<float>(measuredWidth),
                 static_cast<float>(height) / static_cast<float>(measuredHeight));
}

int32_t Entity::GetWidth() const
{
    TRect box;
    GetBounds(box, kIdentity);
    // Clamped at 0, so an empty box never gives a negative width.
    return std::max(box.right - box.left, 0);
}

int32_t Entity::GetHeight() const
{
    TRect box;
    GetBounds(box, kIdentity);
    return std::max(box.bottom - box.top, 0);
}

void Entity::GetBounds(TRect& out, const DrawState& parent) const
{
    // Starts as the empty-box sentinel, which is the result for an entity with neither a sprite
    // nor children.
    out = TRect(TSprite::kEmptyBound, TSprite::kEmptyBound, -TSprite::kEmptyBound,
                -TSprite::kEmptyBound);
    if (mSprite)
        mSprite->GetBounds(out, parent);
    // Children are measured in this entity's composed space; Union gets a copy of out because out
    // is also its target.
    const DrawState own = ComposeWith(parent);
    for (const std::unique_ptr<Entity>& child : mChildren) {
        TRect childBox;
        child->GetBounds(childBox, own);
        out.Union(TRect(out), childBox);
    }
}

Entity* Entity::HitTest(const TVec2& point, const DrawState& parent, int minAlpha)
{
    // An entity that is not hit-testable hides its whole subtree.
    if (!mHitTestable)
        return nullptr;
    if (mHitTestChildren) {
        const DrawState own = ComposeWith(parent);
        // Children are tried from the top-drawn one down and the deepest hit wins; only then is
        // the entity's own sprite tested, in the parent's space.
        for (size_t i = mChildren.size(); i-- > 0;) {
            if (Entity* hit = mChildren[i]->HitTest(point, own, minAlpha))
                return hit;
        }
    }
    return mSprite && mSprite->HitTest(point, parent, minAlpha, -1) ? this : nullptr;
}

TVec2 Entity::GetAnchor() const
{
    const DrawState& state = GetMatrix();
    // An explicit origin wins; otherwise the texture's centre, halved in integers, so a 33 x 20
    // texture anchors at (16, 10).
    if ((state.flags & DrawState::kUseOrigin) != 0)
        return state.origin;
    std::shared_ptr<TTexture> texture = mSprite ? mSprite->GetTexture() : nullptr;
    if (!texture)
        return TVec2();
    const unsigned width = static_cast<unsigned>(std::max(texture->GetWidth(), 0));
    const unsigned height = static_cast<unsigned>(std::max(texture->GetHeight(), 0));
    return TVec2(static_cast<float>(width / 2), static_cast<float>(height / 2));
}

void Entity::SetAnchor(const TVec2& anchor)
{
    if (!mSprite)
        return;
    DrawState& state = mSprite->GetDrawState();
    state.origin = anchor;
    // The flag keeps GetAnchor answering this origin until ClearAnchor.
    state.flags |= DrawState::kUseOrigin;
}

void Entity::ClearAnchor()
{
    if (mSprite)
        mSprite->GetDrawState().flags &= ~DrawState::kUseOrigin;
}

int32_t Entity::GetZOrder() const
{
    if (mZLayer != kDepthFromY)
        return mZLayer;
    // kDepthFromY means the depth is the y translation, so a larger y gives a larger z order.
    return LuaBinding::ToInteger<int32_t>(GetMatrix().matrix.Row(2).y);
}

bool Entity::OnMouseDown(const TVec2& /*point*/)
{
    // The base handlers handle nothing, so a press that reaches them lets the next sibling try.
    return false;
}

bool Entity::OnRightMouseDown(const TVec2& /*point*/)
{
    return false;
}

bool Entity::OnMouseUp(const TVec2& /*point*/)
{
    return false;
}

bool Entity::OnMouseMove(const TVec2& /*point*/)
{
    return false;
}

} // namespace YOLT::Core
