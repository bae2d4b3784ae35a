/*
 * Publishes FillContentWindow to the window script state together with mLifeline, and loads
 * kFirstPage once the children exist. A page swap clears ContentWindow, runs the page's script
 * into it and walks any CustomerRollOvers children with InstructionsSpider. It then invalidates
 * the window manager and reports the page.
 */
#include "game/shell/WndInstructions.h"

#include "engine/ui/manager/TWindowManager.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/shell/InstructionsSpider.h"
#include "game/shell/ShellReport.h"

namespace YOLT::Velmora {

WndInstructions::WndInstructions()
{
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&WndInstructions::FillContentWindow>("FillContentWindow");
}

void WndInstructions::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    FillContentWindow(kFirstPage);
}

void WndInstructions::FillContentWindow(TString file)
{
    TWindow* content = FindChild(kContentWindow, -1);
    TWindowManager* windows = GetWindowManager();
    if (content == nullptr || windows == nullptr)
        return;
    // Scheduled for deletion, not deleted: the caller may be a button of the old page.
    content->DeleteChildren();
    windows->RunScriptFile(content, file);
    // The roll-over window is looked up only after the page script ran, since it comes from that
    // page.
    if (TWindow* rollOvers = content->FindChild(kRollOvers, -1)) {
        InstructionsSpider hide;
        rollOvers->ForEachChild(hide);
    }
    windows->Invalidate();
    ShellReport::Say(TString("instructions: page ") + file);
}

} // namespace YOLT::Velmora
