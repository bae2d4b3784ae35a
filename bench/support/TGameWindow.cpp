/*
 * Drives the game's window the way a player would, by running xdotool commands through the shell.
 * Find stores the window id and focuses the window, so it must succeed before Press, which uses
 * that id. Press takes a button's coordinates from the game's latest state line, moves the pointer
 * there and clicks.
 */
#include "bench/support/TGameWindow.h"

#include "bench/support/TGameProcess.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <thread>

namespace {

// The first line command prints, without its end; empty when it printed none.
std::string FirstLine(const std::string& command)
{
    std::FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return std::string();
    std::array<char, 256> line{};
    std::string text;
    if (std::fgets(line.data(), static_cast<int>(line.size()), output) != nullptr)
        text = line.data();
    pclose(output);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool Run(const std::string& command)
{
    return std::system((command + " > /dev/null 2>&1").c_str()) == 0;
}

} // namespace

bool TGameWindow::Find(int patienceMs, std::string& error)
{
    // timeout takes whole seconds, so the wait is rounded up. For example, 2500 ms gives 3, which
    // bounds how long --sync waits for the window to appear.
    const int seconds = patienceMs / 1000 + 1;
    mWindow = FirstLine("timeout " + std::to_string(seconds) +
                        " xdotool search --sync --onlyvisible --name '^Velmora Spa$' 2>/dev/null");
    if (mWindow.empty()) {
        error = "no window named Velmora Spa (is xdotool installed?)";
        return false;
    }
    Run("xdotool windowfocus " + mWindow);
    return true;
}

bool TGameWindow::Press(TGameProcess& game, const std::string& name, int patienceMs,
                        std::string& error)
{
    // Requiring " fade=0 " keeps a state with a running transition from matching. The two groups
    // capture the button's x and y.
    const std::regex shown(" fade=0 .*button:" + name + "=([0-9]+),([0-9]+)");
    if (!game.WaitForState(shown, patienceMs)) {
        error = "the game never showed its button " + name + "; its state: " + game.GetState();
        return false;
    }
    std::smatch point;
    // smatch keeps iterators into the string it searched, so the state is copied to a local that
    // outlives point. The search is repeated only to get the groups.
    const std::string state = game.GetState();
    std::regex_search(state, point, shown);
    // A moment over the button first, as a player's pointer comes to rest on it.
    Run("xdotool mousemove --window " + mWindow + " " + point[1].str() + " " + point[2].str());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The click lands wherever the pointer now is. Only its exit status decides the result, since
    // a failed mousemove is not checked.
    if (!Run("xdotool click 1")) {
        error = "xdotool could not click " + name;
        return false;
    }
    return true;
}

void TGameWindow::MovePointerAway()
{
    // The output looks like "1280 1024", giving 1279 1023. Empty or blank-less output falls back
    // to the corner 0 0.
    const std::string size = FirstLine("xdotool getdisplaygeometry 2>/dev/null");
    const size_t blank = size.find(' ');
    if (blank == std::string::npos) {
        Run("xdotool mousemove 0 0");
        return;
    }
    // atoi stops at the blank, so this reads only the width.
    const int width = std::atoi(size.c_str());
    const int height = std::atoi(size.c_str() + blank + 1);
    Run("xdotool mousemove " + std::to_string(width - 1) + " " + std::to_string(height - 1));
}
