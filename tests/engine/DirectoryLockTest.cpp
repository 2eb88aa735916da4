// One process at a time per folder: the lock refuses a second holder and is free again once released.

#include "engine/DirectoryLock.h"

#include "EngineTestSupport.h"

#include <unistd.h>

using namespace engine;

namespace
{

TEST(DirectoryLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    // Two holders of one folder (separate opens of the lock file, as two processes would have): the second
    // is refused with a message naming the folder and the holder's process, and succeeds after the first
    // is gone.
    enginetest::TempDir dir;
    std::string error;
    auto first = DirectoryLock::Acquire(dir.Path(), "game.lock", error);
    ASSERT_NE(first, nullptr) << error;
    auto second = DirectoryLock::Acquire(dir.Path(), "game.lock", error);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(error.find(dir.Path().string()), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;

    first.reset();
    error.clear();
    second = DirectoryLock::Acquire(dir.Path(), "game.lock", error);
    EXPECT_NE(second, nullptr) << error;
}

TEST(DirectoryLockTest, DeletingTheLockFileDoesNotFreeTheFolder)
{
    // Regression: with the lock file deleted under a running game, a second copy made a new one, locked
    // it and opened the same save.
    enginetest::TempDir dir;
    std::string error;
    auto first = DirectoryLock::Acquire(dir.Path(), "game.lock", error);
    ASSERT_NE(first, nullptr) << error;
    std::filesystem::remove(dir.Path() / "game.lock");
    EXPECT_EQ(DirectoryLock::Acquire(dir.Path(), "game.lock", error), nullptr);
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
}

TEST(DirectoryLockTest, AFolderThatCannotHoldTheLockFileIsAnError)
{
    // A missing folder: no lock, and the message names it.
    enginetest::TempDir dir;
    std::string error;
    EXPECT_EQ(DirectoryLock::Acquire(dir.Path() / "missing", "game.lock", error), nullptr);
    EXPECT_NE(error.find((dir.Path() / "missing").string()), std::string::npos) << error;
}

} // namespace
