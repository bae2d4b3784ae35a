/*
 * Tracks which children belong to which display layer and shows only one layer at a time.
 * AdoptChild records each accepted child in the selected layer, or in all layers while -1 is
 * selected. RemoveChild drops it from every list. SelectLayer hides every child, then shows the
 * chosen list.
 */
#include "engine/ui/window/TLayeredWindow.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/ui/window/TWindowClearFlags.h"
#include "engine/ui/window/TWindowServices.h"

TLayeredWindow::TLayeredWindow(unsigned int layerCount) : mLayers(layerCount) {}

std::unique_ptr<TWindow> TLayeredWindow::AdoptChild(std::unique_ptr<TWindow> child, bool attach)
{
    TWindow* window = child.get();
    if (window == nullptr)
        return nullptr;
    // The base returns the child back when it refuses it. Only accepted children are recorded.
    if (std::unique_ptr<TWindow> refused = TWindow::AdoptChild(std::move(child), attach))
        return refused;
    for (size_t layer = 0; layer < mLayers.size(); ++layer) {
        if (mCurrentLayer == -1 || static_cast<size_t>(mCurrentLayer) == layer)
            mLayers[layer].push_front(window);
    }
    return nullptr;
}

std::unique_ptr<TWindow> TLayeredWindow::RemoveChild(TWindow* child)
{
    std::unique_ptr<TWindow> removed = TWindow::RemoveChild(child);
    // The child is removed from every layer, because a child adopted under -1 is listed in all of
    // them.
    for (std::list<TWindow*>& list : mLayers)
        list.remove(child);
    return removed;
}

void TLayeredWindow::SelectLayer(int index)
{
    if (index < -1 || index >= static_cast<int>(mLayers.size())) {
        TraceLog(kNoLayerLog, GetName().CStr(), index, GetLayerCount());
        return;
    }
    if (index == mCurrentLayer)
        return;
    mCurrentLayer = index;
    // Children in no layer list stay hidden after this.
    TWindowClearFlags hide(~kShown);
    ForEachChild(hide);
    if (!mLayers.empty()) {
        // For example, with 3 layers, index -1 shows layer 0's children; index 3 was already
        // refused above. The empty check covers a window built with 0 layers, where only -1 passes
        // the range test.
        for (TWindow* child : mLayers[index == -1 ? 0 : static_cast<size_t>(index)])
            child->SetFlags(child->GetFlags() | kShown);
    }
    InvalidateWindows();
}
