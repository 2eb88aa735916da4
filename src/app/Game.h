#pragma once
// The program around the game: prepares the data directory, the log, the save database, the clock, the
// random source and the language from the options, starts the boot scene and runs frames until the run
// is over, then quits with a flush. New ways of running (window, scripted player, screenshots) are
// further branches of RunFrames.

#include "app/AppOptions.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/PacingReport.h"
#include "engine/Clock.h"
#include "engine/DirectoryLock.h"
#include "engine/PrefsBackups.h"
#include "engine/PrefsStore.h"

#include <cstdint>
#include <memory>
#include <string>

class Game
{
public:
    explicit Game(AppOptions options);

    // The process exit status: 0 after a normal run, 1 when the data directory or the save database
    // cannot be used, another copy uses the data directory, the game did not start, a screenshot was not
    // written, a script check failed or the last save of the run failed (with a line on stderr saying
    // which); 2 when the script does not parse or for a bad combination of options.
    // After the frames: the grants and purchases, the state, then the screenshot.
    int Run();

    // Stops the frame loop after the current frame (SIGINT / SIGTERM); safe from a signal handler.
    static void RequestStop();
    // After Run: an import from the settings panel was applied in a window, so the program should start
    // again on the imported save.
    bool RestartRequested() const { return m_restartRequested; }

private:
    // The data directory locked, the log, the clock and the save database open (recovered from a backup
    // when refused as damaged), and today's backup made.
    bool OpenSave(std::string& error);
    bool SetUp(std::string& error);
    // --export-save / --import-save instead of a run; the exit status.
    int ExportSave();
    int ImportSave(const engine::SqlitePrefsStore::Values& values);
    void RunFrames();
    // Frames until the game screen is up (false when it never came up, or the run was stopped); the
    // fast run's clock stands still meanwhile.
    bool RunStartUp();
    // Start-up frames, then `seconds` of game time.
    void RunFast(double seconds);
    static bool StartUpFinished();
    // Whether the boot stopped for good (a table that cannot be read); says why on stderr once.
    bool BootFailed();
    static float FastFrameSeconds();
    void RunPaced();
    // The scripted player and its report, when --autoplay asked for them (made once the game is up).
    void StartAutoPlay();
    // The quit notification and the last save; false when that save failed.
    bool Quit();
    // After the quit: the import the settings panel staged, with a line on stdout or stderr.
    bool ApplyStagedImport();
    // The screen as a PNG (window builds) at `scale` pixels per design unit; false, with a line on
    // stderr, when none was written.
    static bool SaveScreenshot(const std::string& file, int scale);

    AppOptions m_options;
    // Set when the clock follows frame time (a start time was given, or a fast run: always then).
    std::shared_ptr<engine::SteppedClock> m_clock;
    bool m_windowFailed = false;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::DirectoryLock> m_lock;
    std::shared_ptr<engine::SqlitePrefsStore> m_store;
    std::unique_ptr<engine::PrefsBackups> m_backups;
    bool m_startUpFailed = false;
    bool m_restartRequested = false;
    bool m_reportFailed = false;
    // Game time the start-up took (0 when not measured: window and paced runs).
    double m_startUpSeconds = 0.0;
    std::int64_t m_startUpFrames = 0;
    std::unique_ptr<AutoPlayer> m_player;
    std::unique_ptr<PacingReport> m_report;

    // A start-up that has not finished after this much game time never will (a table that never loads).
    static constexpr double STARTUP_LIMIT_SECONDS = 60.0;
    // Frames of no game time that let the screens show what the grants and purchases changed.
    static constexpr int SETTLE_FRAMES = 2;
    // A --run-seconds run saves once every five game minutes (a few milliseconds of real time) instead of
    // at the end of every frame that wrote and every 20 game seconds; its last save is the same.
    static constexpr double FAST_RUN_FLUSH_SPACING_SECONDS = 300.0;
};
