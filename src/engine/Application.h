#pragma once
// What the engine knows of the application around the game: the system language, the data directory,
// the target frame rate, and the pause / resume / quit notifications.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

enum class SystemLanguage
{
    Chinese, // Chinese with no script given
    ChineseSimplified,
    ChineseTraditional,
    English,
    Japanese,
    Other,
};

// "zh", "zh-Hans", "zh-Hant", "en", "ja"; anything else is Other. Also reads POSIX locales
// ("zh_CN.UTF-8" is Simplified, "zh_TW"/"zh_HK" Traditional).
SystemLanguage ParseSystemLanguage(const std::string& tag);

class Application
{
public:
    using PauseListener = std::function<void(bool paused)>;
    using QuitListener = std::function<void()>;

    SystemLanguage GetSystemLanguage() const { return m_language; }
    void SetSystemLanguage(SystemLanguage language) { m_language = language; }

    const std::filesystem::path& DataDirectory() const { return m_dataDir; }
    void SetDataDirectory(std::filesystem::path dir) { m_dataDir = std::move(dir); }

    std::string Identifier() const { return "tenfold"; }

    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps > 0 ? fps : 30; }

    // Listeners are called in registration order. They live as long as the process (managers) or until
    // the returned id is removed.
    int AddPauseListener(PauseListener listener);
    int AddQuitListener(QuitListener listener);
    void RemoveListener(int id);

    // Called by the window backend and the program. Each also calls OnApplicationPause /
    // OnApplicationQuit on every live component. A pause equal to the current state is dropped; only
    // the first quit is delivered.
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool IsPaused() const { return m_paused; }
    // Asks the frame loop to end after the current frame (closing the window, `quit` in a script).
    void RequestQuit() { m_quitRequested = true; }
    // Also true once a stop signal arrived: every frame loop, the window's too, ends on it.
    bool QuitRequested() const { return m_quitRequested || StopSignalled(); }
    // The same request from a signal handler (SIGINT, SIGTERM): only sets a lock-free flag.
    static void RequestQuitFromSignal();
    static bool StopSignalled();
    static void ClearStopSignalForTests();

private:
    struct Listener
    {
        int id;
        PauseListener pause;
        QuitListener quit;
    };
    SystemLanguage m_language = SystemLanguage::English;
    std::filesystem::path m_dataDir;
    int m_targetFrameRate = 30;
    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_quitNotified = false;
    int m_nextId = 1;
    std::vector<Listener> m_listeners;
};

} // namespace engine
