// An installed copy whose table files are missing or damaged: the run names the file and why, on
// stderr and on the boot screen, and ends with status 1 instead of waiting on the boot screen.

#include "ProgramRun.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

using namespace programtest;
using namespace std::chrono_literals;

namespace
{

class BrokenTablesTest : public ::testing::Test
{
protected:
    void SetUp() override { program = InstallUnder(folder.Path() / "prefix"); }
    std::filesystem::path Table(const std::string& file) const
    {
        return folder.Path() / "prefix" / "share" / "tenfold" / "GameData" / file;
    }
    std::vector<std::string> Headless(const std::string& seconds) const
    {
        return {program.string(), "--headless", "--data-dir",   (folder.Path() / "data").string(),
                "--run-seconds",  seconds,      "--start-time", "2026-03-01T09:00:00"};
    }

    Folder folder;
    std::filesystem::path program;
};

TEST_F(BrokenTablesTest, AHeadlessRunNamesTheTableAndExitsOne)
{
    // Regression: the boot waited for the table, a window run for ever and a headless one for a minute
    // of frames, ending with "the log says why".
    struct Case
    {
        const char* file;
        bool remove; // else one byte is changed
        const char* says;
    };
    const Case cases[] = {
        {"unit_data.fpb", true, "tenfold: the game cannot start: asset 'GameData/unit_data.fpb' not found"},
        {"language_data.fpb", false,
         "tenfold: the game cannot start: GameData/language_data.fpb: file is damaged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string good = ReadFile(Table(c.file));
        if (c.remove)
            std::filesystem::remove(Table(c.file));
        else
        {
            std::string bytes = good;
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
            std::ofstream(Table(c.file), std::ios::binary | std::ios::trunc) << bytes;
        }
        const Finished run = RunCommand(Headless("60"));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("did not finish starting"), std::string::npos) << run.err;
        std::ofstream(Table(c.file), std::ios::binary | std::ios::trunc) << good;
    }
    // With every table back the same installed copy plays.
    const Finished run = RunCommand(Headless("1"));
    EXPECT_EQ(run.status, 0) << run.err;
}

#ifdef TENFOLD_HAS_WINDOW
TEST_F(BrokenTablesTest, AWindowShowsTheFailureUntilClosedAndThenExitsOne)
{
    // The window stays up with the failure on its boot screen; closing it ends the run with status 1.
    std::filesystem::remove(Table("unit_data.fpb"));
    const auto data = folder.Path() / "data";
    Running game({"--data-dir", data.string()}, folder.Path(),
                 {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, program);
    ASSERT_TRUE(WaitForText(data / "tenfold.log", "the game cannot start without it", 60s)) << game.Err();
    EXPECT_FALSE(game.Wait(500ms)) << "the window closed by itself";
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(20s), 1) << game.Err();
    EXPECT_NE(game.Err().find("tenfold: the game cannot start: asset 'GameData/unit_data.fpb' not found"),
              std::string::npos)
        << game.Err();
}
#endif

} // namespace
