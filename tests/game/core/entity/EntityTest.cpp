/*
 * Tests the Entity tree. Parents own their children and draw them under the composed state, with
 * the entity's own sprite at a chosen index. Mouse events are routed from the topmost child down
 * to the entity itself, and hit tests follow the same order. It also covers reading position,
 * depth, name and upgrade state from a Lua table, sizing the sprite, overlap and anchor rules, and
 * update order. TRecordingEntity writes each draw and event into mLog under its name and answers
 * presses with mAnswer, so the tests compare the log to the order they expect.
 */
#include "game/core/entity/Entity.h"

#include "engine/script/TLuaTable.h"
#include "tests/game/core/entity/EntityTestSupport.h"
#include "tests/support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using EntityTesting::RecordedSprite;
using EntityTesting::TNames;
using EntityTesting::TRecordingEntity;
using YOLT::Core::Entity;

// Runs on a Lua state for the tables that LoadFromTable reads.
class EntityTest : public ScriptStateTest
{
protected:
    // A recording entity with a 10 x 10 sprite named after it.
    TRecordingEntity* Add(Entity& parent, const std::string& name)
    {
        // The parent keeps the child, and the pointer is returned for the test to use.
        return static_cast<TRecordingEntity*>(parent.AddChild(
            std::make_unique<TRecordingEntity>(mLog, name, RecordedSprite(mLog, name))));
    }
    std::unique_ptr<TRecordingEntity> Root()
    {
        // A parentless entity named own.
        return std::make_unique<TRecordingEntity>(mLog, "own", RecordedSprite(mLog, "own"));
    }
    // The table that script text evaluates to.
    std::unique_ptr<TLuaTable> Table(const std::string& text)
    {
        // Evaluates the text into the global t and pushes t onto the stack before wrapping it.
        Run(L, "t = " + text);
        lua_pushstring(L, "t");
        lua_gettable(L, LUA_GLOBALSINDEX);
        return std::make_unique<TLuaTable>(L);
    }

    TNames mLog;
};

TEST_F(EntityTest, TheOwnSpriteIsDrawnAtItsIndexAmongTheChildren)
{
    struct TCase
    {
        int index;
        TNames order;
    };
    // Index −1 and index 0 both draw the own sprite first, and an index past the three children
    // draws it last.
    const TCase cases[] = {
        {-1, {"own", "c0", "c1", "c2"}}, {0, {"own", "c0", "c1", "c2"}},
        {1, {"c0", "own", "c1", "c2"}},  {2, {"c0", "c1", "own", "c2"}},
        {3, {"c0", "c1", "c2", "own"}},  {5, {"c0", "c1", "c2", "own"}},
    };
    for (const TCase& test : cases) {
        std::unique_ptr<TRecordingEntity> root = Root();
        for (const char* name : {"c0", "c1", "c2"})
            Add(*root, name);
        root->SetSpriteDrawIndex(test.index);
        mLog.clear();
        root->Draw(DrawState());
        // PostDraw entries are dropped so that only the draw order is compared.
        std::erase_if(mLog, [](const std::string& entry) {
            return entry.find(":post") != std::string::npos;
        });
        EXPECT_EQ(mLog, test.order) << "index " << test.index;
    }
}

TEST_F(EntityTest, AHiddenOrMissingSpriteHidesTheChildrenButPostDrawRuns)
{
    std::unique_ptr<TRecordingEntity> root = Root();
    Add(*root, "c0");
    // A hidden entity draws neither its sprite nor its children, but PostDraw still runs. An
    // entity built without a sprite behaves the same way.
    root->SetVisible(false);
    root->Draw(DrawState());
    EXPECT_EQ(mLog, TNames({"own:post"}));

    mLog.clear();
    TRecordingEntity bare(mLog, "bare");
    Add(bare, "c0");
    bare.Draw(DrawState());
    EXPECT_EQ(mLog, TNames({"bare:post"}));
}

TEST_F(EntityTest, ChildrenDrawUnderTheComposedState)
{
    // The child's box shows where it was drawn: under the parent's translation and scale.
    std::unique_ptr<TRecordingEntity> root = Root();
    // With the parent scaled by 2, the child at (10, 0) lands at 100 + 2 × 10 = 120. Each 10 x 10
    // box is drawn 20 x 20, so the bounds join 90..110 and 110..130 into 90..130 by 40..60.
    root->GetSprite()->GetDrawState().matrix.Scale(2.0f, 2.0f);
    root->SetPosition(TVec3(100.0f, 50.0f, 0.0f));
    TRecordingEntity* child = Add(*root, "c0");
    child->SetPosition(TVec3(10.0f, 0.0f, 0.0f));
    DrawState world;
    child->GetWorldMatrix(world);
    EXPECT_EQ(world.matrix.Row(2).x, 120.0f);
    EXPECT_EQ(world.matrix.Row(2).y, 50.0f);
    TRect box;
    root->GetBounds(box, DrawState());
    EXPECT_EQ(box.left, 90);   // the root's 20 x 20 box around (100, 50)
    EXPECT_EQ(box.right, 130); // the child's around (120, 50)
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.bottom, 60);
}

TEST_F(EntityTest, PressesGoToTheTopmostChildFirstAndStopAtTheFirstTaker)
{
    struct TCase
    {
        const char* label;
        bool firstTakes, secondTakes, dispatchToChildren, inputEnabled;
        bool handled;
        TNames order;
    };
    // Presses go to the last-added child first and stop at the first one that returns true. They
    // reach the entity's own handler only when no child takes them. The point (500, 500) lies
    // outside every box, so the routing here does not depend on position.
    const TCase cases[] = {
        {"topmost takes", false, true, true, true, true, {"c1:down"}},
        {"topmost declines", true, false, true, true, true, {"c1:down", "c0:down"}},
        {"nobody takes", false, false, true, true, false, {"c1:down", "c0:down", "own:down"}},
        {"no dispatch to children", true, true, false, true, false, {"own:down"}},
        {"input disabled", true, true, true, false, false, {}},
    };
    for (const TCase& test : cases) {
        std::unique_ptr<TRecordingEntity> root = Root();
        Add(*root, "c0")->mAnswer = test.firstTakes;
        Add(*root, "c1")->mAnswer = test.secondTakes;
        root->SetDispatchToChildren(test.dispatchToChildren);
        root->SetInputEnabled(test.inputEnabled);
        mLog.clear();
        EXPECT_EQ(root->DispatchMouseDown(TVec2(500.0f, 500.0f)), test.handled) << test.label;
        EXPECT_EQ(mLog, test.order) << test.label;
    }
}

TEST_F(EntityTest, EachEventReachesItsOwnHandler)
{
    std::unique_ptr<TRecordingEntity> root = Root();
    // Right presses, releases and moves each reach their own handler.
    root->DispatchRightMouseDown(TVec2());
    root->DispatchMouseUp(TVec2());
    root->DispatchMouseMove(TVec2());
    EXPECT_EQ(mLog, TNames({"own:right", "own:up", "own:move"}));
}

TEST_F(EntityTest, AMoveReachesEveryChildEvenWhenOneTakesIt)
{
    std::unique_ptr<TRecordingEntity> root = Root();
    Add(*root, "c0");
    Add(*root, "c1")->mAnswer = true;
    // Every child sees the move, topmost first, even after c1 takes it. The result is the entity's
    // own answer, false here.
    EXPECT_FALSE(root->DispatchMouseMove(TVec2(1.0f, 1.0f)));
    EXPECT_EQ(mLog, TNames({"c1:move", "c0:move", "own:move"}));
}

TEST_F(EntityTest, HitTestsFindTheTopmostChildThenTheEntity)
{
    // The root covers 95..105, c0 at 120 covers 115..125 and c1 at 124 covers 119..129. So x = 123
    // falls in both children, and the one added later wins.
    std::unique_ptr<TRecordingEntity> root = Root(); // 10 x 10 around (0, 0)
    root->SetPosition(TVec3(100.0f, 100.0f, 0.0f));
    TRecordingEntity* below = Add(*root, "c0");
    TRecordingEntity* above = Add(*root, "c1");
    below->SetPosition(TVec3(20.0f, 0.0f, 0.0f));
    above->SetPosition(TVec3(24.0f, 0.0f, 0.0f));
    struct TCase
    {
        float x;
        Entity* expected;
    };
    const TCase cases[] = {
        {123.0f, above}, // both children cover it
        {117.0f, below},
        {100.0f, root.get()},
        {140.0f, nullptr},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(root->HitTest(TVec2(test.x, 100.0f), DrawState(), -1), test.expected) << test.x;

    // Turning off c1's hit testing lets c0 answer. Turning off the children leaves only the root's
    // own box, which x = 123 misses.
    above->SetHitTestable(false);
    EXPECT_EQ(root->HitTest(TVec2(123.0f, 100.0f), DrawState(), -1), below);
    root->SetHitTestChildren(false);
    EXPECT_EQ(root->HitTest(TVec2(123.0f, 100.0f), DrawState(), -1), nullptr);
    EXPECT_EQ(root->HitTest(TVec2(100.0f, 100.0f), DrawState(), -1), root.get());
}

TEST_F(EntityTest, TheTreeOwnsItsChildrenAndHandsThemBack)
{
    std::unique_ptr<TRecordingEntity> root = Root();
    TRecordingEntity* first = Add(*root, "c0");
    TRecordingEntity* second = Add(*root, "c1");
    EXPECT_EQ(root->GetChild(0), first);
    EXPECT_EQ(root->GetChild(1), second);
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(first->GetParent(), root.get());

    TRecordingEntity other(mLog, "other");
    // Removing from an entity that is not the parent returns null.
    EXPECT_EQ(other.RemoveChild(first), nullptr);
    // RemoveChild hands ownership back and clears the parent, and later children move down one
    // index.
    std::unique_ptr<Entity> taken = root->RemoveChild(first);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(root->GetChild(0), second);
    other.AddChild(std::move(taken));
    EXPECT_EQ(first->GetParent(), &other);
    // Adding null returns null.
    EXPECT_EQ(root->AddChild(nullptr), nullptr);
}

// Children swapped, sorted and removed in any order: each removal takes exactly the child
// asked for, and the rest keep their order.
TEST_F(EntityTest, ChildrenMovedAroundAreStillRemovedExactly)
{
    std::unique_ptr<TRecordingEntity> root = Root();
    std::vector<Entity*> order;
    for (int i = 0; i < 6; ++i) {
        order.push_back(Add(*root, "c" + std::to_string(i)));
        // Two of each name: the sort must keep the order of equals.
        order.back()->SetName(TString::Printf("n%d", i / 2));
    }
    const auto expectOrder = [&] {
        ASSERT_EQ(root->GetChildCount(), order.size());
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(root->GetChild(i), order[i]) << i;
    };
    // Each change to the children is mirrored in order, which expectOrder compares index by index.
    root->SwapChildren(0, 5);
    std::swap(order[0], order[5]);
    root->SwapChildren(1, 6); // past the end: nothing
    expectOrder();
    // Sorted by name backwards, stably.
    root->StableSortChildren(
        [](const Entity& a, const Entity& b) { return a.GetName().Compare(b.GetName()) > 0; });
    std::stable_sort(order.begin(), order.end(), [](const Entity* a, const Entity* b) {
        return a->GetName().Compare(b->GetName()) > 0;
    });
    expectOrder();
    // Indices 2, 0 and 3 are taken from the order as it stands after each removal.
    for (const size_t index : {2u, 0u, 3u}) {
        Entity* child = order[index];
        EXPECT_EQ(root->RemoveChild(child).get(), child);
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(index));
        expectOrder();
    }
    // Removing the entity from itself returns null.
    EXPECT_EQ(root->RemoveChild(root.get()), nullptr);
}

TEST_F(EntityTest, PropertiesComeFromTheTableWithWrongTypesReadAsDefaults)
{
    struct TCase
    {
        const char* table;
        float x, y;
        int zOrder;
    };
    // The entity starts at (7, 8).
    const TCase cases[] = {
        {"{x = 10, y = 20}", 10.0f, 20.0f, 20},
        {"{x = 10, y = -1}", 7.0f, 8.0f, 8},
        {"{x = 0, y = 0, zLayer = 3.9}", 0.0f, 0.0f, 3},
        {"{x = '12', y = '13 '}", 12.0f, 13.0f, 13},
        {"{x = 'left', y = 20}", 7.0f, 8.0f, 8},
        {"{x = true, y = {}}", 7.0f, 8.0f, 8},
        {"{x = 5, y = 6, zLayer = 'top'}", 5.0f, 6.0f, 6},
        {"{x = 5, y = 6, zLayer = false}", 5.0f, 6.0f, 6},
        {"{x = 5, y = 6, zLayer = 0}", 5.0f, 6.0f, 0},
    };
    // The coordinates apply together or not at all: a negative y, a non-numeric x or a y that is
    // not a number leaves (7, 8). Numeric strings, even with a trailing space, are read as
    // numbers, and zLayer 3.9 truncates to 3. A zLayer that is not a number leaves the depth
    // following y.
    for (const TCase& test : cases) {
        std::unique_ptr<TRecordingEntity> entity = Root();
        entity->SetPosition(TVec3(7.0f, 8.0f, 0.0f));
        entity->LoadFromTable(*Table(test.table));
        EXPECT_EQ(entity->GetPosition(), TVec3(test.x, test.y, 0.0f)) << test.table;
        EXPECT_EQ(entity->GetZOrder(), test.zOrder) << test.table;
    }
}

TEST_F(EntityTest, NameAndUpgradeStateComeFromTheTable)
{
    std::unique_ptr<TRecordingEntity> entity = Root();
    entity->LoadFromTable(*Table("{EntityName = 'shower1', UpgradeState = '3'}"));
    EXPECT_STREQ(entity->GetName().CStr(), "shower1");
    EXPECT_EQ(entity->GetUpgradeState(), 3);
    // Empty strings leave the name and upgrade state as they were; '3' was read as the number 3.
    entity->LoadFromTable(*Table("{EntityName = '', UpgradeState = ''}"));
    EXPECT_STREQ(entity->GetName().CStr(), "shower1");
    EXPECT_EQ(entity->GetUpgradeState(), 3);
}

TEST_F(EntityTest, TheDepthIsTheZLayerOrTheTruncatedY)
{
    struct TCase
    {
        int zLayer;
        float y;
        int expected;
    };
    // A zLayer of −1 means none, so the depth is y truncated toward zero: 123.9 gives 123 and −4.7
    // gives −4. A zLayer of 0 is a real layer.
    const TCase cases[] = {{-1, 123.9f, 123}, {-1, -4.7f, -4}, {5, 123.9f, 5}, {0, 50.0f, 0}};
    for (const TCase& test : cases) {
        std::unique_ptr<TRecordingEntity> entity = Root();
        entity->SetPosition(TVec3(1.0f, test.y, 0.0f));
        entity->SetZLayer(test.zLayer);
        EXPECT_EQ(entity->GetZOrder(), test.expected) << test.zLayer << " " << test.y;
    }
}

TEST_F(EntityTest, SetSizeScalesTheSpriteToTheAskedSize)
{
    TRecordingEntity entity(mLog, "e", RecordedSprite(mLog, "e", 20, 10));
    entity.GetSprite()->GetDrawState().matrix.Scale(3.0f, 3.0f);
    // 40 x 30 on the 20 x 10 sprite means scales of 2 and 3, whatever scale the sprite had before.
    entity.SetSize(40, 30);
    EXPECT_EQ(entity.GetWidth(), 40);
    EXPECT_EQ(entity.GetHeight(), 30);
    entity.SetSize(10, 10); // from scale 1 again, not from the last size
    EXPECT_EQ(entity.GetWidth(), 10);
    EXPECT_EQ(entity.GetHeight(), 10);

    TRecordingEntity blank(mLog, "blank", TSprite::Create());
    EXPECT_EQ(blank.GetWidth(), 0); // an empty box, not a negative size
    blank.SetSize(40, 30);          // measures 0: left at scale 1
    EXPECT_EQ(blank.GetSprite()->GetMatrix().Row(0).x, 1.0f);
}

TEST_F(EntityTest, OverlapsCountsTouchingBoxesButNotChildren)
{
    struct TCase
    {
        float otherX;
        bool overlaps;
    };
    // Two 10 x 10 boxes: [-5, 5) and one moved by otherX.
    const TCase cases[] = {{0.0f, true}, {9.0f, true}, {10.0f, true}, {11.0f, false}};
    for (const TCase& test : cases) {
        std::unique_ptr<TRecordingEntity> a = Root();
        std::unique_ptr<TRecordingEntity> b = Root();
        b->SetPosition(TVec3(test.otherX, 0.0f, 0.0f));
        // At otherX 10 the second box starts where the first ends, and that touch counts; at 11
        // there is a gap.
        EXPECT_EQ(a->Overlaps(*b), test.overlaps) << test.otherX;
    }
    std::unique_ptr<TRecordingEntity> a = Root();
    std::unique_ptr<TRecordingEntity> b = Root();
    b->SetPosition(TVec3(100.0f, 0.0f, 0.0f));
    // The child sits on b, yet only each entity's own box is compared.
    Add(*a, "c0")->SetPosition(TVec3(100.0f, 0.0f, 0.0f));
    EXPECT_FALSE(a->Overlaps(*b));
}

TEST_F(EntityTest, TheAnchorIsHalfTheTextureUntilOneIsSet)
{
    TRecordingEntity entity(mLog, "e", RecordedSprite(mLog, "e", 21, 11));
    // The default anchor is half the 21 x 11 texture, truncated to (10, 5).
    EXPECT_EQ(entity.GetAnchor(), TVec2(10.0f, 5.0f));
    entity.SetAnchor(TVec2(3.0f, 4.0f));
    EXPECT_EQ(entity.GetAnchor(), TVec2(3.0f, 4.0f));
    // ClearAnchor returns the anchor to that default.
    entity.ClearAnchor();
    EXPECT_EQ(entity.GetAnchor(), TVec2(10.0f, 5.0f));
}

TEST_F(EntityTest, UpdateTreeRunsParentsBeforeChildren)
{
    struct TUpdating : Entity
    {
        TUpdating(TNames& log, std::string name) : mLog(log), mName(std::move(name)) {}
        void Update() override { mLog.push_back(mName); }
        TNames& mLog;
        std::string mName;
    };
    TUpdating root(mLog, "root");
    Entity* a = root.AddChild(std::make_unique<TUpdating>(mLog, "a"));
    a->AddChild(std::make_unique<TUpdating>(mLog, "a0"));
    root.AddChild(std::make_unique<TUpdating>(mLog, "b"));
    // Each parent updates before its children, and a child's whole subtree before the next
    // sibling: root, a, a0, b.
    root.UpdateTree();
    EXPECT_EQ(mLog, TNames({"root", "a", "a0", "b"}));
}

TEST_F(EntityTest, TheClassTestAcceptsEntity)
{
    std::unique_ptr<TRecordingEntity> entity = Root();
    // A plain entity passes the check against Entity::TypeId and reports the class name Entity.
    EXPECT_TRUE(entity->IsKindOf(&Entity::TypeId));
    EXPECT_STREQ(entity->GetClassName(), "Entity");
}

} // namespace
