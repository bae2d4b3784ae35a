/*
 * Keeps the single dragged entity in a file-wide pointer and moves it with the mouse. A mouse-down
 * that hits starts a drag through BeginDrag, which records the grab offset in parent space. Mouse
 * moves only store the pointer, and Update places the entity from it. A mouse-up or a drop on
 * nothing goes through FinishDrag, which runs the drop handler and then forgets the entity.
 */
#include "game/core/entity/DraggableEntity.h"

#include "engine/foundation/math/TMat3.h"
#include "game/core/entity/InvertAffineMatrix.h"

namespace YOLT::Core {

namespace {

DraggableEntity* sDragged = nullptr;

} // namespace

DraggableEntity::DraggableEntity(std::shared_ptr<TSprite> sprite)
    : Identified(std::move(sprite), kDefaultMaxSpeed)
{
}

DraggableEntity::~DraggableEntity()
{
    // Cleared only when it points at this entity, so destroying any other entity leaves a drag
    // running.
    if (sDragged == this)
        sDragged = nullptr;
}

DraggableEntity* DraggableEntity::GetDragged()
{
    return sDragged;
}

void DraggableEntity::ClearDragged()
{
    sDragged = nullptr;
}

TVec3 DraggableEntity::MapToParent(const TVec3& point) const
{
    if (GetParent() == nullptr)
        return point;
    DrawState world;
    GetParent()->GetWorldMatrix(world);
    TMat3 inverse;
    if (!InvertAffineMatrix(world.matrix, inverse))
        return point;
    // A row vector with w = 1, times the inverse, matching the translation kept in the matrix's
    // third row.
    return TVec3(point.x, point.y, 1.0f) * inverse;
}

bool DraggableEntity::DropDraggedOnNothing()
{
    if (sDragged == nullptr)
        return false;
    sDragged->DropOnNothing();
    return true;
}

bool DraggableEntity::BeginDrag(const TVec2& point)
{
    // The earlier entity gets OnDrop but does not pass through FinishDrag; the pointer is simply
    // replaced below.
    if (sDragged != nullptr && sDragged != this && sDragged->mDraggable)
        sDragged->OnDrop(point);
    sDragged = this;
    mPointerPosition = TVec3(point.x, point.y, 1.0f);
    const TVec3 position = GetPosition();
    const TVec3 grabbed = MapToParent(mPointerPosition);
    // An entity at (100, 50) grabbed at parent point (110, 60) keeps offset (10, 10); with the
    // pointer later at (200, 100), Update puts it at (190, 90).
    mGrabOffset = TVec3(grabbed.x - position.x, grabbed.y - position.y, 0.0f);
    mDragStartPosition = position;
    return OnDragStart(point);
}

bool DraggableEntity::EndDrag(const TVec2& point)
{
    return FinishDrag(&point);
}

bool DraggableEntity::DropOnNothing()
{
    return FinishDrag(nullptr);
}

bool DraggableEntity::FinishDrag(const TVec2* point)
{
    bool result = false;
    if (mDraggable) {
        if (!IsDragged())
            return false;
        result = point != nullptr ? OnDrop(*point) : OnDropOnNothing();
    }
    // Checked again because the drop handler may have started another drag or cleared this one;
    // only this entity is forgotten.
    if (IsDragged())
        sDragged = nullptr;
    return result;
}

void DraggableEntity::ReturnToStart()
{
    SetPosition(mDragStartPosition);
}

void DraggableEntity::Update()
{
    if (!IsDragged())
        return;
    const TVec3 mapped = MapToParent(mPointerPosition);
    SetPosition(TVec3(mapped.x - mGrabOffset.x, mapped.y - mGrabOffset.y, 0.0f));
}

bool DraggableEntity::OnMouseDown(const TVec2& point)
{
    if (!mDraggable || IsDragged() || HitTest(point, GetParentWorldMatrix(), -1) == nullptr)
        return false;
    // Answers true once the drag starts, whatever OnDragStart answers.
    BeginDrag(point);
    return true;
}

bool DraggableEntity::OnMouseUp(const TVec2& point)
{
    if (!mDraggable || !IsDragged())
        return false;
    EndDrag(point);
    return true;
}

bool DraggableEntity::OnMouseMove(const TVec2& point)
{
    if (!mDraggable || !IsDragged())
        return false;
    mPointerPosition = TVec3(point.x, point.y, 1.0f);
    return true;
}

} // namespace YOLT::Core
