// oggscore: renders a score (tools/oggscore/score/Score.h) to a looping piece of
// music in Ogg Vorbis.
//
//   oggscore [--quality Q] INPUT.score OUTPUT.ogg
//
// Q is the encoder's quality, -0.1 to 1 (default 0.4). Why a score is refused goes to the
// standard error stream.
#include "tools/oggscore/score/Score.h"
#include "tools/oggscore/score/ScoreRender.h"
#include "tools/oggsynth/synth/SoundSynth.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"
#include "tools/support/ToolOptions.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const TToolHelp kHelp{"oggscore", "[--quality Q] INPUT.score OUTPUT.ogg",
                      "Renders a score of notes played by synthesised instruments to a "
                      "seamless Ogg Vorbis loop.",
                      "  --quality Q         the encoder's quality, -0.1 to 1 (default 0.4)\n"};

constexpr size_t kMaxScoreBytes = 4u << 20;

int Render(int argc, char** argv)
{
    double quality = 0.4;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--quality") == 0) {
        if (!ReadNumber("oggscore", "--quality", argv[2], -0.1, 1, quality))
            return 2;
        first = 3;
    }
    if (argc - first != 2)
        return UsageError(kHelp);
    std::string text, error;
    if (!ReadInputFile("oggscore", argv[first], kMaxScoreBytes, text))
        return 1;
    TScore score;
    if (!ParseScore(text, score, error)) {
        std::fprintf(stderr, "oggscore: %s: %s\n", argv[first], error.c_str());
        return 1;
    }
    const std::string bytes =
        EncodeOggVorbis(RenderScore(score), score.mRate, 2, static_cast<float>(quality));
    if (bytes.empty()) {
        std::fprintf(stderr, "oggscore: the encoder refuses %d Hz\n", score.mRate);
        return 1;
    }
    return WriteOutputFile("oggscore", argv[first + 1], bytes) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &Render);
}
