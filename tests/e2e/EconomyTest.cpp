// The economy end to end: the real program on the test tables, twice on one data directory, with
// --start-time moving the clock between the runs and --print-state reporting after each; and once on
// the shipped tables.

#include "e2e/E2eTest.h"

#include <cstdint>
#include <cstdlib>
#include <regex>

using namespace e2e;

namespace
{
class Economy : public E2eTest
{
};

// A printed big number {"num", "unit"} as a whole count of millionths (values up to about 10^12),
// worked out on the mantissa's decimal text as printed ("2.5e-05" included) and cut toward zero.
std::int64_t Micro(const nlohmann::json& number)
{
    const std::string text = number.at("num").dump();
    static const std::regex DECIMAL(R"(^(-?)([0-9]+)(\.([0-9]*))?([eE]([-+]?[0-9]+))?$)");
    std::smatch m;
    if (!std::regex_match(text, m, DECIMAL))
        throw E2eFailure("mantissa '" + text + "' is not a number");
    std::string digits = m[2].str() + m[4].str();
    const int exponent = m[6].matched ? std::stoi(m[6].str()) : 0;
    // value = digits × 10^(exponent − decimals); in millionths, times 1000 per unit.
    const int shift = exponent - static_cast<int>(m[4].length()) + 6 + 3 * number.at("unit").get<int>();
    if (shift >= 0)
        digits.append(static_cast<std::size_t>(shift), '0');
    else if (static_cast<std::size_t>(-shift) >= digits.size())
        digits = "0";
    else
        digits.resize(digits.size() - static_cast<std::size_t>(-shift));
    const std::int64_t value = std::stoll(digits);
    return m[1].length() ? -value : value;
}
} // namespace

// Run 1 plays 60 s from 09:00, grants 600 minutes of gold and buys role 2 and ten levels of role 1,
// which that gold pays for; run 2 starts at 10:01, an hour after run 1's final flush. Run 1 reports
// both purchases as bought. Run 2 reports 3600 s away, offline gold of 3600 s of its income per second
// (waiting, not yet in the wallet), the gold run 1 flushed plus at most one second of income, and run
// 1's levels.
TEST_F(Economy, OfflineGoldBetweenRuns)
{
    const auto dir = FreshDir("economy_two_runs");
    const std::vector<std::string> common = {"--headless", "--data-dir", dir.string(),
                                             "--seed",     "7",          "--print-state"};
    auto with = [&common](std::vector<std::string> more)
    {
        more.insert(more.begin(), common.begin(), common.end());
        return more;
    };

    const ProgramRun run1 = Run(with({"--start-time", "2026-03-01T09:00:00", "--run-seconds", "60", "--grant",
                                      "99998:600", "--buy", "unlock:2,level:1:10"}));
    const nlohmann::json first = State(run1, "run 1");
    EXPECT_NE(run1.err.find("granted 99998:600\n"), std::string::npos) << run1.err;
    // The grant pays for both, so neither purchase may be refused.
    EXPECT_NE(run1.err.find("bought unlock:2 (level 0 -> 1)\n"), std::string::npos) << run1.err;
    EXPECT_NE(run1.err.find("bought level:1:10 (level 1 -> 11)\n"), std::string::npos) << run1.err;
    EXPECT_EQ(run1.err.find("refused"), std::string::npos) << run1.err;
    EXPECT_EQ(first.at("roles").at(0).at("level"), 11) << first;
    EXPECT_EQ(first.at("roles").at(1).at("level"), 1) << first;
    EXPECT_TRUE(first.at("offlineGold").is_null()) << "a fresh install has no offline gold:\n" << first;
    // Run 1 spent gold, so its lifetime total exceeds its gold.
    EXPECT_GT(Micro(first.at("totalGold")), Micro(first.at("gold"))) << first;

    const ProgramRun run2 = Run(with({"--start-time", "2026-03-01T10:01:00", "--run-seconds", "1"}));
    const nlohmann::json second = State(run2, "run 2");
    EXPECT_EQ(second.at("offlineSeconds"), 3600) << "run 2 should be 3600 s after run 1's final flush\n"
                                                 << second;
    ASSERT_TRUE(second.at("offlineGold").is_object()) << "run 2 reports no offline gold after an hour away:\n"
                                                      << second;
    const std::int64_t income = Micro(second.at("incomePerSecond"));
    const std::int64_t expected = income * 3600;
    EXPECT_LE(std::llabs(Micro(second.at("offlineGold")) - expected), expected / 100000 + 3600)
        << "offline gold is not 3600 s of income\n"
        << second;

    // The wallet holds what run 1 flushed (the offline gold waits to be collected) plus run 2's second.
    const std::int64_t earned = Micro(second.at("gold")) - Micro(first.at("gold"));
    EXPECT_GE(earned, 0) << "run 2's gold is below run 1's\n" << first << "\n" << second;
    EXPECT_LE(earned, income + income / 1000 + 1) << "run 2's gold is run 1's plus more than 1 s of income\n"
                                                  << first << "\n"
                                                  << second;
    for (int role = 0; role < 2; ++role)
        EXPECT_EQ(second.at("roles").at(role).at("level"), first.at("roles").at(role).at("level"))
            << "role " << role + 1 << " changed level between the runs";
}

// The program as built, on the shipped tables: ten hours of income granted after a minute of play pay
// for role 2 and ten levels of role 1, and the income rises with them.
TEST_F(Economy, ShippedTablesOpenTheGame)
{
    UseShippedTables();
    const auto dir = FreshDir("economy_shipped");
    const std::vector<std::string> common = {
        "--headless", "--data-dir",   dir.string(),          "--seed",
        "7",          "--start-time", "2026-03-01T09:00:00", "--print-state"};
    auto with = [&common](std::vector<std::string> more)
    {
        more.insert(more.begin(), common.begin(), common.end());
        return more;
    };
    const nlohmann::json before = State(Run(with({"--run-seconds", "60"})), "the first minute");
    const ProgramRun run =
        Run(with({"--run-seconds", "0", "--grant", "99998:600", "--buy", "unlock:2,level:1:10"}));
    const nlohmann::json after = State(run, "the purchases");
    EXPECT_EQ(run.err.find("refused"), std::string::npos) << run.err;
    EXPECT_EQ(after.at("roles").at(0).at("level"), 11) << after;
    EXPECT_EQ(after.at("roles").at(1).at("level"), 1) << after;
    EXPECT_GT(Micro(before.at("gold")), 0) << before;
    EXPECT_GT(Micro(after.at("incomePerSecond")), Micro(before.at("incomePerSecond"))) << before << "\n"
                                                                                       << after;
}
