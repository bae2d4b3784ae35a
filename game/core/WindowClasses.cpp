/*
 * Keeps the game's fixed table of window type names and their creators, shared by every function
 * here. The core's creators are set in the table itself; the areas give theirs by name through
 * SetWindowClassCreator, before RegisterWindowClasses hands each row that has a creator to the
 * registrar, in table order. ResetWindowClasses copies back the snapshot taken from the table as
 * this file defines it. The table never grows, so only the names listed here can ever be
 * registered.
 */
#include "game/core/WindowClasses.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/ui/widgets/TSlider.h"
#include "game/core/widgets/TCustomTextEdit.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/WndBlinkingText.h"
#include "game/core/windows/WndGame.h"
#include "game/core/windows/WndLoading.h"
#include "game/core/windows/WndMessage.h"
#include "game/core/windows/WndReminder.h"
#include "game/core/windows/WndStoryActivity.h"
#include "game/core/windows/WndTransition.h"
#include "game/core/windows/WndTutorialButton.h"
#include "game/core/windows/WndTutorialPopUp.h"
#include "game/core/windows/WndYolt.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace YOLT::Core {

namespace {

// A creator fills its row as its class is built; areas above the core fill theirs through
// SetWindowClassCreator.
WindowClass sWindowClasses[] = {
    {"WndMainMenu", nullptr},
    {"WndInstructions", nullptr},
    {"WndOptions", nullptr},
    {"WndHighScores", nullptr},
    {"WndCredits", nullptr},
    {"WndLoading", &WndLoading::Create},
    {"WndChangePlayer", nullptr},
    {"WndTutorialPopUp", &WndTutorialPopUp::Create},
    {"WndTutorialButton", &WndTutorialButton::Create},
    {"MixerTutorialButtonWindow", nullptr},
    {"WndReminder", &WndReminder::Create},
    {"ComicWindow", nullptr},
    {"YoltButton", &YoltButton::Create},
    {"YoltBitmap", &YoltBitmap::Create},
    {"YoltText", &YoltText::Create},
    {"TextEdit", &TCustomTextEdit::Create},
    {"Slider", &TSlider::Create},
    {"WndGame", &WndGame::Create},
    {"WndLevelSelectorX", nullptr},
    {"WndMessage", &WndMessage::Create},
    {"WndLevelStats", nullptr},
    {"WndUpgradeActivity", nullptr},
    {"WndPurchaseItem", nullptr},
    {"WndPurchaseItemDepends", nullptr},
    {"WndPurchaseConfirm", nullptr},
    {"WndStoryActivity", &WndStoryActivity::Create},
    {"WndSandalwoodStats", nullptr},
    {"WndMixerStats", nullptr},
    {"WndMeditationStats", nullptr},
    {"WndBlinkingText", &WndBlinkingText::Create},
    {"WndYolt", &WndYolt::Create},
    {"WndTransition", &WndTransition::Create},
    {"WndUserName", nullptr},
    {"WndPlayerFileNotice", nullptr},
};

// The list as the core fills it, before any area gave its classes' creators.
const std::vector<WindowClass> kCoreWindowClasses(std::begin(sWindowClasses),
                                                  std::end(sWindowClasses));

// Logged once for each row without a creator, on each registration run.
constexpr const char* kNotYetAvailableLog = "start-up: window class %s is not yet available";

} // namespace

const WindowClass* GetWindowClasses(int& count)
{
    // The count includes the rows without a creator.
    count = static_cast<int>(std::size(sWindowClasses));
    return sWindowClasses;
}

void ResetWindowClasses()
{
    // The snapshot has the table's size, so the copy fills every row exactly, and the rows the
    // areas set become null again.
    std::copy(kCoreWindowClasses.begin(), kCoreWindowClasses.end(), std::begin(sWindowClasses));
}

bool SetWindowClassCreator(const TString& typeName, TWindowCreator creator)
{
    for (WindowClass& windowClass : sWindowClasses) {
        // The first row whose name matches is the one changed.
        if (typeName == windowClass.typeName) {
            windowClass.creator = creator;
            return true;
        }
    }
    // An unknown name changes nothing; the table cannot take new rows.
    TraceLog("ERROR: start-up: %s is no window class of the game", typeName.CStr());
    return false;
}

void RegisterWindowClasses(const std::function<void(const TString&, TWindowCreator)>& registrar)
{
    for (const WindowClass& windowClass : sWindowClasses) {
        // A row skipped here is not registered later by itself; a later call registers it once its
        // creator is set.
        if (windowClass.creator != nullptr)
            registrar(windowClass.typeName, windowClass.creator);
        else
            TraceLog(kNotYetAvailableLog, windowClass.typeName);
    }
}

} // namespace YOLT::Core
