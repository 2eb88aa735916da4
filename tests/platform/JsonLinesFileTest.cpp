// The analytics record file stays bounded: a full file moves aside whole and a new one starts, so the
// newest records are always kept and the two files never hold much more than twice the bound.

#include "platform/JsonLinesFile.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using platform::JsonLinesFile;

std::vector<int> Numbers(const std::filesystem::path& path)
{
    std::vector<int> numbers;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        numbers.push_back(nlohmann::json::parse(line).at("n").get<int>());
    return numbers;
}

class JsonLinesFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsole(false);
        engine::Runtime::App().SetDataDirectory(m_folder.Path());
    }
    void TearDown() override { engine::Runtime::App().SetDataDirectory({}); }

    TempFolder m_folder;
};

TEST_F(JsonLinesFileTest, AFullFileMovesAsideAndTheNewestRecordsStay)
{
    constexpr std::uintmax_t BOUND = 1000;
    JsonLinesFile file("records.jsonl", BOUND);
    constexpr int COUNT = 400; // about 40 bytes a record: a dozen rotations
    for (int n = 0; n < COUNT; ++n)
        file.Append({{"n", n}});

    const auto current = m_folder.Path() / "records.jsonl";
    const auto previous = m_folder.Path() / file.PreviousFileName();
    EXPECT_EQ(file.PreviousFileName(), "records.1.jsonl");
    EXPECT_LE(std::filesystem::file_size(current), BOUND);
    EXPECT_LE(std::filesystem::file_size(previous), BOUND);
    // The two files hold an unbroken run of the newest records, more than a bound's worth.
    std::vector<int> kept = Numbers(previous);
    const std::vector<int> newest = Numbers(current);
    kept.insert(kept.end(), newest.begin(), newest.end());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), COUNT - 1);
    for (std::size_t i = 1; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], kept[i - 1] + 1) << i;
    EXPECT_GT(std::filesystem::file_size(current) + std::filesystem::file_size(previous), BOUND);
}

TEST_F(JsonLinesFileTest, AFileLeftByAnEarlierRunCountsTowardsTheBound)
{
    const auto current = m_folder.Path() / "records.jsonl";
    std::ofstream(current) << std::string(990, ' ') << '\n';
    JsonLinesFile file("records.jsonl", 1000);
    file.Append({{"n", 1}});
    EXPECT_EQ(Numbers(current), std::vector<int>{1});
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path() / "records.1.jsonl"));
}

} // namespace
