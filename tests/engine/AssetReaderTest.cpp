// Asynchronous asset reads: completion on the main thread in a later frame, errors that name the file,
// and paths that would leave the asset folders.

#include "EngineTestSupport.h"

#include <atomic>
#include <fstream>

using namespace engine;

namespace
{

class AssetReaderTest : public enginetest::EngineTest
{
protected:
    void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    enginetest::TempDir dir;
};

// Counts the reads that reach it, to show a rejected path never does.
class CountingSource : public DiskAssetSource
{
public:
    using DiskAssetSource::DiskAssetSource;
    AssetReadResult Read(const std::string& path) const override
    {
        ++reads;
        return DiskAssetSource::Read(path);
    }
    mutable std::atomic<int> reads{0};
};

TEST_F(AssetReaderTest, CompletionRunsInALaterFrameOnTheMainThread)
{
    // The read finishes on the worker, but its completion waits for the next frame's pump on this thread.
    Write(dir.Path() / "GameData" / "Role.fpb", "role-bytes");
    Runtime::SetAssets(
        std::make_shared<AssetReader>(std::make_shared<DiskAssetSource>(std::vector{dir.Path()})));
    std::optional<AssetReadResult> got;
    std::thread::id ranOn;
    Runtime::Assets().ReadAsync("GameData/Role.fpb",
                                [&](const AssetReadResult& r)
                                {
                                    got = r;
                                    ranOn = std::this_thread::get_id();
                                });
    Runtime::Assets().WaitIdle();
    EXPECT_FALSE(got) << "never inside ReadAsync or on the worker";
    EXPECT_EQ(Runtime::Assets().PendingCount(), 1);

    Frames(1);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->Ok()) << got->error;
    EXPECT_EQ(std::string(got->bytes.begin(), got->bytes.end()), "role-bytes");
    EXPECT_EQ(got->path, "GameData/Role.fpb");
    EXPECT_TRUE(ranOn == std::this_thread::get_id());
    EXPECT_EQ(Runtime::Assets().PendingCount(), 0);
}

TEST_F(AssetReaderTest, CompletionsArriveInRequestOrder)
{
    // Several reads complete in the order they were asked for, including a failing one among them.
    Write(dir.Path() / "a.txt", "A");
    Write(dir.Path() / "c.txt", "C");
    AssetReader reader(std::make_shared<DiskAssetSource>(std::vector{dir.Path()}));
    std::vector<std::string> order;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        reader.ReadAsync(name, [&order](const AssetReadResult& r)
                         { order.push_back(r.path + (r.Ok() ? "+" : "-")); });
    reader.WaitIdle();
    EXPECT_EQ(reader.PumpCompletions(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"a.txt+", "b.txt-", "c.txt+"}));
}

TEST_F(AssetReaderTest, MissingFileErrorNamesTheFileAndTheFolders)
{
    // A file that is in no root: no bytes, and an error a developer can act on.
    AssetReader reader(std::make_shared<DiskAssetSource>(std::vector{dir.Path()}));
    AssetReadResult got;
    reader.ReadAsync("GameData/Missing.fpb", [&got](const AssetReadResult& r) { got = r; });
    reader.WaitIdle();
    reader.PumpCompletions();
    EXPECT_FALSE(got.Ok());
    EXPECT_TRUE(got.bytes.empty());
    EXPECT_NE(got.error.find("GameData/Missing.fpb"), std::string::npos) << got.error;
    EXPECT_NE(got.error.find(dir.Path().string()), std::string::npos) << got.error;
}

TEST_F(AssetReaderTest, PathsLeavingTheAssetFolderAreRejected)
{
    // Absolute paths and ".." never reach the file system, even when the target exists; the error still
    // arrives through the pump like any result.
    Write(dir.Path() / "secret.txt", "secret");
    Write(dir.Path() / "assets" / "ok.txt", "ok");
    auto source = std::make_shared<CountingSource>(std::vector{dir.Path() / "assets"});
    AssetReader reader(source);
    const std::string cases[] = {
        "../secret.txt", "GameData/../../secret.txt", (dir.Path() / "secret.txt").string(), "..", "",
    };
    for (const auto& path : cases)
    {
        AssetReadResult got;
        bool called = false;
        reader.ReadAsync(path,
                         [&](const AssetReadResult& r)
                         {
                             got = r;
                             called = true;
                         });
        EXPECT_FALSE(called) << path;
        reader.WaitIdle();
        reader.PumpCompletions();
        ASSERT_TRUE(called) << path;
        EXPECT_FALSE(got.Ok()) << path;
        EXPECT_TRUE(got.bytes.empty()) << path;
        EXPECT_NE(got.error.find("asset path"), std::string::npos) << got.error;
        EXPECT_FALSE(reader.ReadNow(path).Ok()) << path;
        EXPECT_TRUE(source->Locate(path).empty()) << path;
    }
    EXPECT_EQ(source->reads, 0);
    EXPECT_TRUE(reader.ReadNow("ok.txt").Ok());
}

TEST_F(AssetReaderTest, EarlierRootWins)
{
    // The build folder comes before the source folder: a generated file shadows a stale one.
    Write(dir.Path() / "build" / "GameData" / "x.fpb", "built");
    Write(dir.Path() / "src" / "GameData" / "x.fpb", "source");
    Write(dir.Path() / "src" / "layout" / "Game.json", "layout");
    DiskAssetSource source({dir.Path() / "build", dir.Path() / "src"});
    auto text = [](const AssetReadResult& r) { return std::string(r.bytes.begin(), r.bytes.end()); };
    EXPECT_EQ(text(source.Read("GameData/x.fpb")), "built");
    EXPECT_EQ(text(source.Read("layout/Game.json")), "layout");
    EXPECT_EQ(source.Locate("layout/Game.json"), dir.Path() / "src" / "layout" / "Game.json");
}

TEST_F(AssetReaderTest, DestroyingTheReaderWithReadsOutstandingIsSafe)
{
    // Shutting down while reads are queued drops their completions without running them.
    for (int i = 0; i < 20; ++i)
        Write(dir.Path() / ("f" + std::to_string(i)), std::string(1000, 'x'));
    bool ran = false;
    {
        AssetReader reader(std::make_shared<DiskAssetSource>(std::vector{dir.Path()}));
        for (int i = 0; i < 20; ++i)
            reader.ReadAsync("f" + std::to_string(i), [&ran](const AssetReadResult&) { ran = true; });
    }
    EXPECT_FALSE(ran);
}

} // namespace
