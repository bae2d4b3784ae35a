/*
 * Checks that InstallSound is what lets the engine's seams create a sound manager: none before, a
 * TSoundManager after, and that one is the instance TSoundManager::Get returns.
 */
#include "engine/sound/SoundInstall.h"

#include "engine/foundation/seams/TEngineSeams.h"
#include "engine/sound/TSoundManager.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

namespace {

using SoundInstallTest = EngineStateTest;

TEST_F(SoundInstallTest, TheEngineMakesOurSoundManager)
{
    EXPECT_EQ(TEngineSeams::CreateSoundManager(), nullptr);
    InstallSound();
    std::unique_ptr<TSoundManagerSeam> made = TEngineSeams::CreateSoundManager();
    EXPECT_NE(dynamic_cast<TSoundManager*>(made.get()), nullptr);
    EXPECT_EQ(TSoundManager::Get(), made.get());
    made.reset();
}

} // namespace
