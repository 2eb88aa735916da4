#pragma once
// The program around the game: prepares the data directory, the log, the save database, the clock, the
// random source and the language from the options, starts the boot scene and runs frames until the run
// is over, then quits with a flush. New ways of running (window, scripted player, screenshots) are
// further branches of RunFrames.

#include "app/AppOptions.h"
#include "engine/Clock.h"
#include "engine/DirectoryLock.h"
#include "engine/PrefsBackups.h"
#include "engine/PrefsStore.h"

#include <memory>
#include <string>

class Game
{
public:
    explicit Game(AppOptions options);

    // The process exit status: 0 after a normal run, 1 when the data directory or the save database
    // cannot be used (with one line on stderr saying which), another copy uses the data directory, or
    // the last save of the run failed; 2 for a bad combination of options.
    int Run();

    // Stops the frame loop after the current frame (SIGINT / SIGTERM); safe from a signal handler.
    static void RequestStop();

private:
    // The data directory locked, the log, the clock and the save database open (recovered from a backup
    // when refused as damaged), and today's backup made.
    bool OpenSave(std::string& error);
    bool SetUp(std::string& error);
    // --export-save / --import-save instead of a run; the exit status.
    int ExportSave();
    int ImportSave(const engine::SqlitePrefsStore::Values& values);
    void RunFrames();
    void RunFast(double seconds);
    void RunPaced();
    // The quit notification and the last save; false when that save failed.
    bool Quit();
    // The screen as a PNG (window builds); false, with a line on stderr, when none was written.
    static bool SaveScreenshot(const std::string& file);

    AppOptions m_options;
    // Set when the clock follows frame time (a start time was given, or a fast run: always then).
    std::shared_ptr<engine::FakeClock> m_clock;
    bool m_windowFailed = false;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::DirectoryLock> m_lock;
    std::shared_ptr<engine::SqlitePrefsStore> m_store;
    std::unique_ptr<engine::PrefsBackups> m_backups;
};
