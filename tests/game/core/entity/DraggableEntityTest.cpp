/*
 * Tests DraggableEntity. A press on an entity's box starts a drag and registers that entity as the
 * dragged one. Moves set a target that Update applies, keeping the grab point under the pointer,
 * and a release calls OnDrop and clears the registration. TDraggable logs each start and drop into
 * a shared list and records whether it was still registered at the drop. The registration is
 * static, so the fixture clears it after each test; the tests also check it through new drags,
 * disabled dragging, destruction and drops on nothing.
 */
#include "game/core/entity/DraggableEntity.h"

#include "engine/foundation/math/TMat3.h"
#include "tests/game/core/entity/EntityTestSupport.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using EntityTesting::RecordedSprite;
using EntityTesting::TNames;
using YOLT::Core::DraggableEntity;
using YOLT::Core::Entity;
using YOLT::Core::KindCast;
using YOLT::Core::MovableEntity;

// Logs its drag starts and drops, and whether it was the dragged entity at the drop.
class TDraggable : public DraggableEntity
{
public:
    // Built on a recorded 20 x 20 sprite, so a piece at (100, 100) covers 90 to 110 on each axis.
    TDraggable(TNames& log, std::string name)
        : DraggableEntity(RecordedSprite(log, name, 20, 20)), mLog(log), mName(std::move(name))
    {
    }
    // Accepting the start lets the drag begin.
    bool OnDragStart(const TVec2&) override
    {
        mLog.push_back(mName + ":start");
        return true;
    }
    bool OnDrop(const TVec2&) override
    {
        // GetDragged tells whether the drop came while this entity was still the registered one.
        mLog.push_back(mName + (GetDragged() == this ? ":drop" : ":drop-unregistered"));
        return true;
    }

private:
    TNames& mLog;
    std::string mName;
};

class DraggableEntityTest : public EngineStateTest
{
protected:
    // The dragged entity is static, so it is cleared here before the next test.
    ~DraggableEntityTest() override { DraggableEntity::ClearDragged(); }

    // A draggable child of mRoot at position (20 x 20 box around it).
    TDraggable* Add(const std::string& name, float x, float y)
    {
        auto entity = std::make_unique<TDraggable>(mLog, name);
        entity->SetPosition(TVec3(x, y, 0.0f));
        // The root owns the child; the cast holds because a TDraggable was added.
        return static_cast<TDraggable*>(mRoot.AddChild(std::move(entity)));
    }

    TNames mLog;
    Entity mRoot{TSprite::Create()};
};

TEST_F(DraggableEntityTest, APressOnTheEntityStartsADragAndAReleaseDropsIt)
{
    TDraggable* piece = Add("piece", 100.0f, 100.0f);
    EXPECT_FALSE(mRoot.DispatchMouseDown(TVec2(150.0f, 100.0f))); // misses it
    // The press at (105, 95) hits the box and grabs 5 right of and 5 above the centre. A pointer
    // at (205, 45) therefore puts the centre at (200, 50) once the tree updates.
    EXPECT_TRUE(mRoot.DispatchMouseDown(TVec2(105.0f, 95.0f)));
    EXPECT_EQ(DraggableEntity::GetDragged(), piece);
    EXPECT_FALSE(mRoot.DispatchMouseDown(TVec2(105.0f, 95.0f))); // already dragged
    EXPECT_FALSE(mRoot.DispatchMouseMove(TVec2(205.0f, 45.0f))); // the root's own answer
    EXPECT_TRUE(piece->OnMouseMove(TVec2(205.0f, 45.0f)));
    EXPECT_EQ(piece->GetPosition(), TVec3(100.0f, 100.0f, 0.0f)); // moved by Update only
    mRoot.UpdateTree();
    EXPECT_EQ(piece->GetPosition(), TVec3(200.0f, 50.0f, 0.0f));
    // The release drops the piece and clears the registration, so a second release finds nothing
    // dragged.
    EXPECT_TRUE(mRoot.DispatchMouseUp(TVec2(205.0f, 45.0f)));
    EXPECT_EQ(DraggableEntity::GetDragged(), nullptr);
    EXPECT_EQ(mLog, TNames({"piece:start", "piece:drop"}));
    EXPECT_FALSE(mRoot.DispatchMouseUp(TVec2(205.0f, 45.0f)));

    // ReturnToStart puts the piece back where the drag began.
    piece->ReturnToStart();
    EXPECT_EQ(piece->GetPosition(), TVec3(100.0f, 100.0f, 0.0f));
}

TEST_F(DraggableEntityTest, TheTopmostOfTwoOverlappingPiecesIsTaken)
{
    // Both boxes contain x = 105; the child added later is on top and wins.
    Add("below", 100.0f, 100.0f);
    TDraggable* above = Add("above", 110.0f, 100.0f);
    EXPECT_TRUE(mRoot.DispatchMouseDown(TVec2(105.0f, 100.0f)));
    EXPECT_EQ(DraggableEntity::GetDragged(), above);
}

TEST_F(DraggableEntityTest, AReleaseOverAnotherEntityIsNotItsToHandle)
{
    TDraggable* dragged = Add("dragged", 100.0f, 100.0f);
    TDraggable* other = Add("other", 300.0f, 100.0f);
    dragged->BeginDrag(TVec2(100.0f, 100.0f));
    // Handlers of an entity that is not the dragged one refuse, leaving the drag and the log as
    // they were.
    EXPECT_FALSE(other->OnMouseUp(TVec2(300.0f, 100.0f)));
    EXPECT_FALSE(other->OnMouseMove(TVec2(300.0f, 100.0f)));
    EXPECT_FALSE(other->EndDrag(TVec2(300.0f, 100.0f)));
    EXPECT_EQ(DraggableEntity::GetDragged(), dragged);
    EXPECT_EQ(mLog, TNames({"dragged:start"}));
}

TEST_F(DraggableEntityTest, ANewDragDropsTheOneBeforeWhileItIsStillRegistered)
{
    TDraggable* first = Add("first", 100.0f, 100.0f);
    TDraggable* second = Add("second", 300.0f, 100.0f);
    first->BeginDrag(TVec2(100.0f, 100.0f));
    // The first piece gets OnDrop while it is still registered, so its log reads drop rather than
    // drop-unregistered.
    second->BeginDrag(TVec2(300.0f, 100.0f));
    EXPECT_EQ(DraggableEntity::GetDragged(), second);
    EXPECT_EQ(mLog, TNames({"first:start", "first:drop", "second:start"}));
}

TEST_F(DraggableEntityTest, AnEntityMadeUndraggableMidDragStaysRegistered)
{
    TDraggable* piece = Add("piece", 100.0f, 100.0f);
    EXPECT_TRUE(mRoot.DispatchMouseDown(TVec2(100.0f, 100.0f)));
    // Once dragging is disabled, the root no longer routes moves and releases to the piece. The
    // registration stays until EndDrag clears it, without calling OnDrop.
    piece->SetDraggable(false);
    EXPECT_FALSE(mRoot.DispatchMouseMove(TVec2(150.0f, 100.0f)));
    EXPECT_FALSE(mRoot.DispatchMouseUp(TVec2(150.0f, 100.0f)));
    EXPECT_EQ(DraggableEntity::GetDragged(), piece);
    EXPECT_FALSE(piece->EndDrag(TVec2(150.0f, 100.0f))); // forgotten without a drop
    EXPECT_EQ(DraggableEntity::GetDragged(), nullptr);
    EXPECT_EQ(mLog, TNames({"piece:start"}));
}

TEST_F(DraggableEntityTest, AnEntityDestroyedWhileDraggedIsForgotten)
{
    TDraggable* piece = Add("piece", 100.0f, 100.0f);
    piece->BeginDrag(TVec2(100.0f, 100.0f));
    // Destroying the removed child clears the registration.
    mRoot.RemoveChild(piece).reset();
    EXPECT_EQ(DraggableEntity::GetDragged(), nullptr);
}

TEST_F(DraggableEntityTest, TheGrabPointStaysUnderThePointerInsideATransformedParent)
{
    struct TCase
    {
        const char* label;
        TMat3 parent;
    };
    // Row 2 of a TMat3 carries the translation, set after the scale or rotation.
    TMat3 scaled;
    scaled.Scale(2.0f, 0.5f);
    scaled.Row(2) = TVec3(100.0f, 50.0f, 1.0f);
    TMat3 turned = TMat3::Rotation(0.5f);
    turned.Scale(1.5f, 1.5f);
    turned.Row(2) = TVec3(-30.0f, 80.0f, 1.0f);
    const TCase cases[] = {{"moved", TMat3(1, 0, 0, 0, 1, 0, 40, 30, 1)},
                           {"moved and scaled", scaled},
                           {"turned and scaled", turned}};
    for (const TCase& test : cases) {
        mRoot.GetSprite()->SetMatrix(test.parent);
        TDraggable* piece = Add("piece", 10.0f, 5.0f);
        DrawState world;
        piece->GetWorldMatrix(world);
        // The grab point lies 2 right of and 1 below the piece's world origin. After the pointer
        // moves by (60, −25) and the piece updates, origin plus that offset must land on the
        // pointer, whatever the parent's scale or rotation.
        const TVec2 grab = TVec2(world.matrix.Row(2)) + TVec2(2.0f, 1.0f);
        ASSERT_TRUE(piece->OnMouseDown(grab)) << test.label;
        const TVec2 pointer = grab + TVec2(60.0f, -25.0f);
        piece->OnMouseMove(pointer);
        piece->Update();
        piece->GetWorldMatrix(world);
        const TVec2 moved = TVec2(world.matrix.Row(2));
        EXPECT_NEAR(moved.x + 2.0f, pointer.x, 1e-3) << test.label;
        EXPECT_NEAR(moved.y + 1.0f, pointer.y, 1e-3) << test.label;
        // The drop and the removal leave no drag and no piece for the next case.
        piece->OnMouseUp(pointer);
        mRoot.RemoveChild(piece);
    }
}

TEST_F(DraggableEntityTest, ADropOnNothingPutsTheDraggedEntityBackWithoutOnDrop)
{
    // With nothing dragged it returns false.
    EXPECT_FALSE(DraggableEntity::DropDraggedOnNothing()) << "none dragged";
    TDraggable* piece = Add("piece", 100.0f, 100.0f);
    ASSERT_TRUE(mRoot.DispatchMouseDown(TVec2(105.0f, 95.0f)));
    piece->OnMouseMove(TVec2(305.0f, 95.0f));
    mRoot.UpdateTree();
    ASSERT_EQ(piece->GetPosition(), TVec3(300.0f, 100.0f, 0.0f));
    // The piece, moved to (300, 100), goes back to its start, and OnDrop is not called.
    EXPECT_TRUE(DraggableEntity::DropDraggedOnNothing());
    EXPECT_EQ(DraggableEntity::GetDragged(), nullptr);
    EXPECT_EQ(piece->GetPosition(), TVec3(100.0f, 100.0f, 0.0f));
    EXPECT_EQ(mLog, TNames({"piece:start"})) << "no drop at a point";
    EXPECT_FALSE(piece->DropOnNothing()) << "no longer dragged";
}

TEST_F(DraggableEntityTest, TheClassTestKnowsTheBases)
{
    TDraggable piece(mLog, "piece");
    Entity* entity = &piece;
    // KindCast finds both bases and refuses MovableEntity for a plain Entity. GetMaxSpeed is 4.
    EXPECT_EQ(KindCast<DraggableEntity>(entity), &piece);
    EXPECT_EQ(KindCast<MovableEntity>(entity), &piece);
    EXPECT_STREQ(entity->GetClassName(), "DraggableEntity");
    Entity plain;
    EXPECT_EQ(KindCast<MovableEntity>(&plain), nullptr);
    EXPECT_EQ(piece.GetMaxSpeed(), 4.0f);
}

} // namespace
