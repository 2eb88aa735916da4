#include "engine/Runtime.h"

#include "engine/Engine.h"
#include "engine/UiInput.h"

#include <filesystem>
#include <sstream>
#include <system_error>

namespace engine
{

namespace
{

// An installed program keeps its assets in share/tenfold beside its own folder (games/ or bin/, any
// prefix).
std::filesystem::path InstalledAssetRoot()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path root = exe.parent_path().parent_path() / "share" / "tenfold";
    return std::filesystem::is_directory(root / "GameData", ec) ? root : std::filesystem::path();
}

std::vector<std::filesystem::path> DefaultAssetRoots()
{
    std::vector<std::filesystem::path> roots;
    if (std::filesystem::path installed = InstalledAssetRoot(); !installed.empty())
    {
        roots.push_back(installed);
        return roots;
    }
    // Run from the build folder: the built tables there, the rest from the source tree.
#ifdef TENFOLD_DEFAULT_ASSET_DIRS
    std::stringstream dirs(TENFOLD_DEFAULT_ASSET_DIRS);
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty())
            roots.emplace_back(dir);
#endif
    return roots;
}

struct Services
{
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IRandom> random;
    std::shared_ptr<IPrefsStore> prefs;
    std::shared_ptr<AssetReader> assets;
    Application app;
};

Services& S()
{
    static Services services;
    return services;
}

} // namespace

// Each default is made on first use, so a program that puts in its own never builds the default.
IClock& Runtime::Clock()
{
    if (!S().clock)
        S().clock = std::make_shared<SystemClock>();
    return *S().clock;
}

void Runtime::SetClock(std::shared_ptr<IClock> clock)
{
    S().clock = std::move(clock);
}

IRandom& Runtime::Random()
{
    if (!S().random)
        S().random = std::make_shared<SeededRandom>(static_cast<std::uint64_t>(Clock().NowTicks()));
    return *S().random;
}

void Runtime::SetRandom(std::shared_ptr<IRandom> random)
{
    S().random = std::move(random);
}

IPrefsStore& Runtime::Prefs()
{
    if (!S().prefs)
        S().prefs = std::make_shared<MemoryPrefsStore>();
    return *S().prefs;
}

void Runtime::SetPrefs(std::shared_ptr<IPrefsStore> prefs)
{
    S().prefs = std::move(prefs);
}

AssetReader& Runtime::Assets()
{
    if (!S().assets)
        S().assets = std::make_shared<AssetReader>(std::make_shared<DiskAssetSource>(DefaultAssetRoots()));
    return *S().assets;
}

void Runtime::SetAssets(std::shared_ptr<AssetReader> assets)
{
    S().assets = std::move(assets);
}

Application& Runtime::App()
{
    return S().app;
}

std::shared_ptr<FakeClock> Runtime::ResetForTests()
{
    Engine::ResetForTests();
    UiInput::ClearKeyListeners();
    auto clock = std::make_shared<FakeClock>(ToTicks({2026, 1, 1, 12, 0, 0}));
    S().clock = clock;
    S().random = std::make_shared<SeededRandom>(1);
    S().prefs = std::make_shared<MemoryPrefsStore>();
    // Reads still running from the previous test finish here and their completions are dropped.
    S().assets.reset();
    S().app = Application();
    Application::ClearStopSignalForTests();
    return clock;
}

} // namespace engine
