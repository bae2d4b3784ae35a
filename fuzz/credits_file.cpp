// The rolling credits over an arbitrary credits file: the first bytes of the input pick
// the credits window's style values (font size, start and final lines, speed: zero,
// negative, huge, not a number), the rest is the file, read through the file system as
// the window reads it. The window is built in the engine with the game's window classes
// (FuzzEngine.h), rolls through a few turns of the loop and is closed. Its lines must be
// the ones the file's text splits into (at most the file's first 1024 bytes), and
// nothing may crash or hang whatever the file holds (markup, control bytes, no bars,
// only bars).
// Seeds: fuzz/corpus/credits_file/ (each: 4 style bytes, then a credits text).
#include "engine/foundation/core/TString.h"
#include "engine/foundation/files/TMemoryFile.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "fuzz/support/FuzzEngine.h"
#include "game/shell/WndCredits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kFile = "fuzz/credits.txt";
constexpr size_t kStyleBytes = 4;
constexpr int kTurns = 8;
// Speeds a style may give, in pixels per second, as Lua reads them.
constexpr std::array<const char*, 8> kSpeeds = {"0",    "40",    "-40",   "1e9",
                                                "-1e9", "(1/0)", "(0/0)", "0.001"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEngine* engine = FuzzEngine::Get();
    if (engine == nullptr || size < kStyleBytes || size > 1 << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + kStyleBytes), size - kStyleBytes);
    RegisterMemoryFile(kFile, text.data(), text.size());
    const int fontSize = static_cast<int8_t>(data[0]);
    const int start = static_cast<int8_t>(data[1]) * 8;
    const int final = static_cast<int8_t>(data[2]) * 8;
    const char* speed = kSpeeds[data[3] % kSpeeds.size()];
    const TString script = TString::Printf(
        "MakeDialog { WndCredits { name = 'fuzzCredits', x = 0, y = 0, w = 800, h = 600, "
        "creditsFile = '%s', fontSize = %d, initialPosY = %d, finalPosY = %d, speed = %s } }",
        kFile, fontSize, start, final, speed);
    engine->Windows().RunScriptString(&engine->Root(), script);
    TModalWindow* top = engine->Windows().GetTopModal();
    auto* credits =
        top != nullptr ? top->FindChild<YOLT::Velmora::WndCredits>("fuzzCredits") : nullptr;
    if (credits == nullptr)
        std::abort(); // the window is the game's: it is always made
    const std::string read = text.substr(0, YOLT::Velmora::WndCredits::kMaxFileBytes);
    if (credits->GetTextLines().size() != YOLT::Velmora::WndCredits::SplitLines(read).size() ||
        credits->GetLineCount() != credits->GetTextLines().size())
        std::abort();
    for (int turn = 0; turn < kTurns; ++turn)
        engine->Step(16);
    engine->CloseDialogs();
    RegisterMemoryFile(kFile, nullptr, 0);
    return 0;
}
