/*
 * After the base window builds its children, each stored score fills the name and score text
 * children of its index: the name goes through EscapeMarkup and the score is printed with
 * kScoreText. One report line then gives the row count and the first row.
 */
#include "game/shell/WndHighScores.h"

#include "engine/graphics/text/EscapeMarkup.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/data/UserManager.h"
#include "game/shell/ShellReport.h"

namespace YOLT::Velmora {

void WndHighScores::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    const auto& scores = Core::UserManager::Instance().GetHighScores();
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        if (auto* name = FindChild<TText>(TString::Printf(kNameFormat, i)))
            name->SetText(EscapeMarkup(scores[i].GetName()));
        if (auto* score = FindChild<TText>(TString::Printf(kScoreFormat, i)))
            score->SetText(TString::Printf(kScoreText, static_cast<double>(scores[i].GetScore())));
    }
    // Returning here keeps scores.front() from being read on an empty list.
    if (scores.empty()) {
        ShellReport::Say("high scores: 0 rows");
        return;
    }
    ShellReport::Say(TString::Printf(
        "high scores: %d rows, best %s $ %.2f", static_cast<int>(scores.size()),
        scores.front().GetName().CStr(), static_cast<double>(scores.front().GetScore())));
}

} // namespace YOLT::Velmora
