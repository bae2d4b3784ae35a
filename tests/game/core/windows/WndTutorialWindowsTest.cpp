// The tutorial's two plain window classes: each its own class, a window beside that.

#include "game/core/windows/WndTutorialButton.h"
#include "game/core/windows/WndTutorialPopUp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::WndTutorialButton;
using YOLT::Core::WndTutorialPopUp;

TEST(WndTutorialWindows, EachIsAWindowOfItsOwnClass)
{
    // Each case pairs a new window with its class name, its own class id and the other class's id,
    // which it must not be of.
    const struct
    {
        std::unique_ptr<TWindow> window;
        const char* className;
        TClassId own;
        TClassId other;
    } cases[] = {
        {WndTutorialPopUp::Create(), "WndTutorialPopUp", WndTutorialPopUp::ClassId(),
         WndTutorialButton::ClassId()},
        {WndTutorialButton::Create(), "WndTutorialButton", WndTutorialButton::ClassId(),
         WndTutorialPopUp::ClassId()},
    };
    for (const auto& test : cases) {
        ASSERT_NE(test.window, nullptr);
        EXPECT_EQ(std::string(test.window->GetClassName()), test.className);
        EXPECT_TRUE(test.window->IsKindOf(test.own)) << test.className;
        EXPECT_TRUE(test.window->IsKindOf(TWindow::ClassId())) << test.className;
        EXPECT_FALSE(test.window->IsKindOf(test.other)) << test.className;
    }
    // A plain window is of neither class, so both casts give null.
    const std::unique_ptr<TWindow> plain = TWindow::Create();
    EXPECT_EQ(KindCast<WndTutorialPopUp>(plain.get()), nullptr);
    EXPECT_EQ(KindCast<WndTutorialButton>(plain.get()), nullptr);
}

} // namespace
