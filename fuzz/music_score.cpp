// Scores through the music renderer's reader: any text must be read or refused with a
// reason, never crash, hang or allocate without bound. A score that is read and short
// (a few seconds, few notes) is rendered as well.
#include "tools/oggscore/score/Score.h"
#include "tools/oggscore/score/ScoreRender.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TScore score;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ParseScore(text, score, error))
        return 0;
    if (score.mBeats * score.SecondsPerBeat() <= 4.0 && score.mNotes.size() <= 16) {
        for (const TScoreNote& note : score.mNotes)
            if (note.mLength * score.SecondsPerBeat() > 2.0)
                return 0;
        RenderScore(score);
    }
    return 0;
}
