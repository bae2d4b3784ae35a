// The players a damaged player file left out, named by the names their values show: each
// name is looked up once, so a file whose every chunk shows one is told at once.
#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/PlayerFileLosses.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using YOLT::Core::PlayerFileLosses;

const char* const kLeftOutNamesKey = "tqzrwvxkMJHP";

// A value's chunk as files before owners were written: its checksum, no owner.
void AppendUnownedName(std::vector<uint8_t>& file, EncryptionWrapper& cipher,
                       const std::string& name)
{
    std::vector<uint8_t> plain;
    AppendLE16(plain, 5);
    plain.insert(plain.end(), {'n', 'a', 'm', 'e', 0});
    plain.insert(plain.end(), name.begin(), name.end());
    plain.push_back(0);
    AppendLE32(plain, TPrefs::ChunkChecksum(plain.data(), plain.size()));
    const size_t size = cipher.Encrypt(plain.data(), plain.size(), nullptr, 0, false);
    file.insert(file.end(), {'K', 'V', 'P', 'R'});
    AppendLE32(file, uint32_t(size) | TPrefs::kCheckedFlag);
    const size_t at = file.size();
    file.resize(at + size);
    cipher.Encrypt(plain.data(), plain.size(), file.data() + at, size, false);
}

class PlayerFileLeftOutNames : public EngineStateTest
{
};

TEST_F(PlayerFileLeftOutNames, ARunOfNamesAmongTheMostPlayersIsToldOnce)
{
    constexpr int kPlayers = TPrefs::kMaxUser + 1;
    constexpr int kLeftOut = 100000;
    TPrefs written(false, kLeftOutNamesKey, "velmora");
    for (int user = 0; user < kPlayers; ++user)
        ASSERT_TRUE(written.SetString("name", TString::Printf("player %d", user), user));
    std::vector<uint8_t> file = written.BuildFileImage();
    // Before the end marker: a run of values without their owners, which a file whose
    // chunks carry theirs leaves out; one shows a name read whole, one comes twice.
    const std::vector<uint8_t> end(file.end() - 16, file.end());
    file.resize(file.size() - 16);
    EncryptionWrapper cipher;
    cipher.Init(kLeftOutNamesKey);
    for (int n = 0; n < kLeftOut; ++n)
        AppendUnownedName(file, cipher, "left " + std::to_string(n));
    AppendUnownedName(file, cipher, "player 7");
    AppendUnownedName(file, cipher, "left 0");
    const uint32_t chunks = ReadLE32(end.data() + 8) + kLeftOut + 2;
    file.insert(file.end(), end.begin(), end.begin() + 8);
    AppendLE32(file, chunks);
    AppendLE32(file, TPrefs::ChunkChecksum(file.data() + file.size() - 4, 4));

    TPrefs prefs(false, kLeftOutNamesKey, "velmora");
    ASSERT_TRUE(prefs.LoadFromBytes(file.data(), file.size()));
    ASSERT_EQ(kPlayers, prefs.GetUserCount());
    EXPECT_STREQ("player 7", prefs.GetString("name", "", 7).CStr());

    const std::vector<PlayerFileLosses::TItem> lost = PlayerFileLosses::Find(prefs);
    std::set<std::string> named;
    for (const PlayerFileLosses::TItem& item : lost) {
        ASSERT_EQ(PlayerFileLosses::TItem::TKind::kLeftOut, item.kind);
        EXPECT_TRUE(named.insert(item.name.CStr()).second) << item.name.CStr();
    }
    EXPECT_EQ(size_t(kLeftOut), named.size());
    EXPECT_EQ(0u, named.count("player 7"));
    EXPECT_EQ(1u, named.count("left 0"));
    EXPECT_EQ(1u, named.count("left 99999"));
}

} // namespace
