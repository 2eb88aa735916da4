// The common dialogs end to end: the real program, headless, with the developer panel that opens each
// dialog (--dev-dialogs) and a script that presses their buttons (scripts/dialogs_*.txt, one case
// each). Every case starts from a fresh data directory and must exit 0.

#include "e2e/E2eTest.h"

#include <sstream>

using namespace e2e;

namespace
{
class Dialogs : public E2eTest, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override { UseDummySdl(); }
};

std::string ParamName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}
} // namespace

// Each dialog opened and answered by its script.
TEST_P(Dialogs, ScriptPasses)
{
    const auto dir = FreshDir("dialogs_" + GetParam());
    Run({"--headless", "--data-dir", dir.string(), "--lang", "en", "--seed", "11", "--start-time",
         "2026-03-02T10:00:00", "--dev-dialogs", "--script",
         (ScriptsDir() / ("dialogs_" + GetParam() + ".txt")).string()},
        0, "dialogs script " + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Each, Dialogs, ::testing::Values("tip", "confirm", "reward", "reward_closed_early"),
                         ParamName);

#ifdef TENFOLD_HAS_WINDOW
class DialogScreenshots : public Dialogs
{
};

// Every dialog, the ad video and the shop photographed in one language; each PNG the script names is
// written at the 720 x 1280 design size (they are for looking at: <build>/tests/e2e/).
TEST_P(DialogScreenshots, EveryShotAtTheDesignSize)
{
    const auto dir = FreshDir("dialogs_screenshots_" + GetParam());
    std::filesystem::create_directories(dir / "shots");
    const auto script =
        CopyScript("dialogs_screenshots.txt", dir / "script.txt", {{"${SHOTS}", (dir / "shots").string()}});
    Run({"--headless", "--data-dir", dir.string(), "--lang", GetParam(), "--seed", "11", "--start-time",
         "2026-03-02T10:00:00", "--dev-dialogs", "--script", script.string()},
        0, "the screenshot script in " + GetParam());
    std::istringstream lines(ReadFile(script));
    int shots = 0;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("screenshot ", 0) != 0)
            continue;
        const std::string file = line.substr(std::string("screenshot ").size());
        ExpectDesignPng(file, file);
        ++shots;
    }
    EXPECT_GT(shots, 0) << "the script takes no screenshot";
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogScreenshots, ::testing::Values("en", "zh-Hans", "zh-Hant"),
                         ParamName);
#endif
