#pragma once
// The text of a file of the spa's test content (tests/game/spa/fixtures/content/), or ""
// when it cannot be read.

#include <fstream>
#include <sstream>
#include <string>

namespace YOLT::Velmora::Testing {

inline std::string FixtureFile(const std::string& path)
{
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/game/spa/fixtures/content/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace YOLT::Velmora::Testing
