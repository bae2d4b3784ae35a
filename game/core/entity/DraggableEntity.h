#pragma once

// An entity the player drags with the mouse. At most one entity in the program is being
// dragged; it follows the pointer in its parent's space (its Update moves it), keeping
// the point where it was grabbed under the pointer, and is told when the drag starts
// (OnDragStart) and when it is dropped (OnDrop, which decides what the drop means: a
// station under the point, a telegram, or ReturnToStart).
//
// The dragged pointer does not own the entity; an entity forgets it when it is
// destroyed while dragged. Main thread only.

#include "game/core/entity/MovableEntity.h"

namespace YOLT::Core {

class DraggableEntity : public Identified<MovableEntity, "DraggableEntity">
{
public:
    explicit DraggableEntity(std::shared_ptr<TSprite> sprite = nullptr);
    ~DraggableEntity() override;

    // The entity being dragged, or null.
    static DraggableEntity* GetDragged();
    // Forgets the dragged entity without dropping it.
    static void ClearDragged();
    // The dragged entity, if any, is dropped on nothing (DropOnNothing): for a release the
    // game window cannot place (outside it) and for the application losing the focus.
    // Whether one was dragged.
    static bool DropDraggedOnNothing();

    // Drops the entity dragged before (when it is another and draggable), becomes the
    // dragged entity and records the grab point; OnDragStart's answer.
    bool BeginDrag(const TVec2& point);
    // When draggable and dragged: OnDrop (while still dragged), then the dragged entity
    // is forgotten; OnDrop's answer. False, and nothing else, when not dragged; a
    // dragged entity that is not draggable is forgotten without OnDrop.
    bool EndDrag(const TVec2& point);
    // As EndDrag, with OnDropOnNothing in place of OnDrop: wherever the pointer is, the
    // drop lands on nothing.
    bool DropOnNothing();
    // Puts the entity back where its last drag began.
    void ReturnToStart();
    bool IsDraggable() const { return mDraggable; }
    void SetDraggable(bool draggable) { mDraggable = draggable; }

    // Only while dragged: the position follows the last pointer position.
    void Update() override;
    // A draggable entity not yet dragged and under point starts a drag.
    bool OnMouseDown(const TVec2& point) override;
    // While draggable and dragged: drops it.
    bool OnMouseUp(const TVec2& point) override;
    // While draggable and dragged: records the pointer.
    bool OnMouseMove(const TVec2& point) override;

    virtual bool OnDragStart(const TVec2& /*point*/) { return false; }
    virtual bool OnDrop(const TVec2& /*point*/) { return false; }
    // A drop on nothing: by default back where the drag began.
    virtual bool OnDropOnNothing()
    {
        ReturnToStart();
        return true;
    }

protected:
    // A window point in the parent's space (unchanged at a root, or under a parent whose
    // world matrix has no inverse).
    TVec3 MapToParent(const TVec3& point) const;

private:
    bool IsDragged() const { return GetDragged() == this; }
    // EndDrag at point, or DropOnNothing for null.
    bool FinishDrag(const TVec2* point);

    TVec3 mGrabOffset;
    TVec3 mPointerPosition{0.0f, 0.0f, 1.0f};
    TVec3 mDragStartPosition;
    bool mDraggable = true;
};

} // namespace YOLT::Core
