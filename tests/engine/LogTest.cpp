// The log: levels reach captures, and the file sink keeps every line in the data directory.

#include "EngineTestSupport.h"

#include <fstream>
#include <iterator>

using namespace engine;

namespace
{

class LogTest : public enginetest::EngineTest
{
};

TEST_F(LogTest, CaptureSeesLevelsAndFormattedText)
{
    // Each level arrives as such, with fmt arguments filled in; a capture sees only lines of its lifetime.
    Log::Info("before");
    LogCapture log;
    Log::Info("gold is {}", 12);
    Log::Warning("careful");
    Log::Error("GetRoleBaseData Not Find:{}", 7);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "gold is 12");
    EXPECT_EQ(log.Count(LogLevel::Warning, "careful"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "GetRoleBaseData Not Find:7"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "careful"), 0);
    EXPECT_FALSE(log.Contains("before"));
}

TEST_F(LogTest, FileSinkCreatesItsFolderAndWritesEachLine)
{
    // Lines appear in the file at once (a kill right after keeps them), in a folder made for it.
    enginetest::TempDir dir;
    const auto file = dir.Path() / "logs" / "tenfold.log";
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Error("save failed in '{}'", "prefs.db");
    std::ifstream in(file);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("save failed in 'prefs.db'"), std::string::npos) << text;
    EXPECT_NE(text.find("error"), std::string::npos) << text;
}

TEST_F(LogTest, UnopenableFileIsReportedAndLoggingGoesOn)
{
    // A log file under a plain file cannot be created: false, an error naming it, and lines still flow.
    enginetest::TempDir dir;
    std::ofstream(dir.Path() / "blocker") << "x";
    const auto file = dir.Path() / "blocker" / "tenfold.log";
    LogCapture log;
    EXPECT_FALSE(Log::OpenFile(file));
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
    Log::Info("still here");
    EXPECT_TRUE(log.Contains("still here"));
}

TEST_F(LogTest, ASymbolicLinkIsNotFollowed)
{
    // Regression: a symbolic link in the log's place had every line appended to its target, someone
    // else's file. It is refused with a line naming it, and the target keeps every byte.
    enginetest::TempDir dir;
    const auto target = dir.Path() / "foreign.txt";
    std::ofstream(target) << "theirs";
    const auto file = dir.Path() / "tenfold.log";
    std::filesystem::create_symlink(target, file);
    LogCapture log;
    EXPECT_FALSE(Log::OpenFile(file));
    EXPECT_EQ(log.Count(LogLevel::Error, file.string() + "': it is a symbolic link"), 1);
    Log::Info("a line for the log");
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs");
}

} // namespace
