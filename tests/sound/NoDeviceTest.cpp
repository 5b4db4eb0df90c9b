// Without any sound device the game plays on, silent: OpenAL Soft is made
// to find no driver. It reads the driver list once, when first used, so this
// runs in a process of its own, before anything else touches OpenAL.

#include "TestGame.h"
#include "sound/SoundManager.h"
#include "sound/salController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(BackendWithoutDevice, TheManagerRunsOnTheNullController)
{
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    SAL::salController sal;
    EXPECT_FALSE(sal.init());
    TestSupport::TestGame game;
    testing::internal::CaptureStderr();
    KWEP::SoundManager manager(&sal, std::string(FRELMORY_SOURCE_DIR) + "/data/Config/KWEP_SOUNDS.cfg");
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("plays without sound"), std::string::npos) << message;
    EXPECT_FALSE(sal.isPlaying(1));
}

} // namespace
