// A run of game time as fast as the machine allows saves by game minutes, not at every frame that wrote
// nor every 20 game seconds, and still ends with its whole save: the next start reads what the run had.

#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

using namespace programtest;

namespace
{

// What the next start must read back as the run left it. The gold event's state is per run, a role's
// cycle progress is saved only for cycles above a minute, and the time played counts the start-up.
nlohmann::json Saved(nlohmann::json state)
{
    state.erase("randomEvent");
    state["stats"].erase("playSeconds");
    for (auto& role : state["roles"])
        role.erase("cycleProgress");
    return state;
}

// The flush count of the log's last "tenfold stopped after ..." line; -1 when there is none.
int SavesOfTheRun(const std::string& log)
{
    static const std::regex STOPPED(R"(tenfold stopped after [^\n]*; (\d+) saves)");
    int saves = -1;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), STOPPED); it != std::sregex_iterator(); ++it)
        saves = std::stoi((*it)[1]);
    return saves;
}

} // namespace

TEST(FastRunSavesTest, AFastHourSavesEveryFewGameMinutesAndTheNextStartReadsItsLastState)
{
    // An hour of greedy play, which writes most seconds: a save at each frame end that wrote (or every
    // 20 game seconds) was 180 flushes and more; spaced five game minutes apart it is twelve, and the
    // last at the quit. The next start, at the moment the run ended, reads the same game.
    Folder folder;
    const std::string data = (folder.Path() / "data").string();
    const Finished run =
        RunProgram({"--headless", "--data-dir", data, "--run-seconds", "3600", "--start-time",
                    "2026-03-02T08:00:00", "--seed", "5", "--autoplay", "greedy", "--report",
                    (folder.Path() / "report.jsonl").string(), "--print-state"});
    ASSERT_EQ(run.status, 0) << run.err;
    const int saves = SavesOfTheRun(ReadFile(folder.Path() / "data" / "tenfold.log"));
    EXPECT_GE(saves, 1);
    // Twelve in the hour, with those of the start-up and the last at the quit.
    EXPECT_LE(saves, 3600 / 300 + 4);

    const Finished next = RunProgram({"--headless", "--data-dir", data, "--run-seconds", "0", "--start-time",
                                      "2026-03-02T09:00:00", "--seed", "5", "--print-state"});
    ASSERT_EQ(next.status, 0) << next.err;
    const nlohmann::json ended = nlohmann::json::parse(run.out);
    const nlohmann::json started = nlohmann::json::parse(next.out);
    EXPECT_EQ(Saved(started), Saved(ended)) << "the run ended with\n"
                                            << ended.dump(1) << "\nthe next start read\n"
                                            << started.dump(1);
    EXPECT_GT(ended["roles"][2]["level"].get<int>(), 0) << "an hour of greedy play hires the third role";
}
