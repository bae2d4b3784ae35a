#pragma once

// A copy of the built game's content (build folder's assets/) in a temporary folder, for
// tests that damage it and play the game on it: the copy is made on construction and
// removed with the object. Damage replaces text in one of its files, writes a file anew
// or removes it; LogHasLine looks for the log line that names the file at fault.
// LimitScriptsBySteps bounds the scripts by their work rather than by the clock.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/script/TScriptBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class DamagedContent
{
public:
    DamagedContent()
    {
        char pattern[] = "/tmp/velmora-damaged-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        mRoot = pattern;
        std::filesystem::copy(std::filesystem::path(VELMORA_BINARY_DIR) / "assets",
                              mRoot / "assets", std::filesystem::copy_options::recursive);
    }
    ~DamagedContent()
    {
        std::error_code ignored;
        if (!mRoot.empty())
            std::filesystem::remove_all(mRoot, ignored);
    }
    DamagedContent(const DamagedContent&) = delete;
    DamagedContent& operator=(const DamagedContent&) = delete;

    // The folder whose assets/ is the damaged content.
    const std::filesystem::path& GetRoot() const { return mRoot; }

    // Replaces the first find in file (below assets/) with replace; a null find writes
    // replace as the whole file, and a null replace as well removes the file. False, with
    // a test failure, when the file lacks find.
    bool Damage(const char* file, const char* find, const char* replace) const
    {
        const std::filesystem::path path = mRoot / "assets" / file;
        if (find == nullptr) {
            if (replace == nullptr)
                std::filesystem::remove(path);
            else
                std::ofstream(path, std::ios::binary | std::ios::trunc) << replace;
            return true;
        }
        std::string text = ReadText(path);
        const size_t at = text.find(find);
        EXPECT_NE(at, std::string::npos) << file << " lacks " << find;
        if (at == std::string::npos)
            return false;
        text.replace(at, std::string(find).size(), replace);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return true;
    }

    static std::string ReadText(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The running game's log.
    static std::string Log()
    {
        return ReadText(
            std::filesystem::path(TPlatform::GetInstance()->GetData().GetUserFolder().CStr()) /
            "logfile.txt");
    }

    // Scripts are stopped after kScriptSteps steps of work in one call, and by nothing
    // else: a hostile script, a pattern that backtracks for ages, then ends alike on any
    // machine, with the same line. The game's clock limit stays off, since a loaded machine
    // running the sanitizer build may take longer than it for these steps and stop the
    // script with another line. The game's own scripts need far fewer. The engine-state
    // fixture restores the game's limits.
    static constexpr long kScriptSteps = 50000000;
    static constexpr const char* kStoppedBySteps = "stopped: ran past 50000000 instructions";
    static void LimitScriptsBySteps()
    {
        TScriptLimits limits = TScriptBudget::DefaultLimits();
        limits.instructions = kScriptSteps;
        limits.callTime = std::chrono::milliseconds(0);
        TScriptBudget::SetLimits(limits);
    }

    // Whether a line of log holds both named and logged.
    static bool LogHasLine(const std::string& log, const char* named, const char* logged)
    {
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.find(named) != std::string::npos && line.find(logged) != std::string::npos)
                return true;
        return false;
    }

private:
    std::filesystem::path mRoot;
};
