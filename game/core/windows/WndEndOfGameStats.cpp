#include "game/core/windows/WndEndOfGameStats.h"

#include "engine/graphics/TTexture.h"
#include "engine/ui/widgets/TImage.h"

namespace YOLT::Core {

namespace {

// The class's identifier: a function of its own, as the subclasses' factories are.
const char* EndOfGameStatsId()
{
    return "WndEndOfGameStats";
}

} // namespace

TClassId WndEndOfGameStats::ClassId()
{
    return reinterpret_cast<TClassId>(&EndOfGameStatsId);
}

bool WndEndOfGameStats::FillStats(BaseMiniGame& minigame, int32_t& rank, float& value)
{
    (void)minigame;
    (void)rank;
    (void)value;
    return false;
}

void WndEndOfGameStats::SetMentorPicture(const TString& picture, float x, float y)
{
    if (picture.Length() == 0)
        return;
    TImage* mentor = FindChild<TImage>("bmpMentor");
    if (mentor == nullptr)
        return;
    mentor->SetImage(TTexture::Get(picture, 0), 1.0f);
    mentor->MoveTo(static_cast<int>(x), static_cast<int>(y));
}

} // namespace YOLT::Core
