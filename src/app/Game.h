#pragma once
// The program around the game: prepares the data directory, the log, the save database, the clock, the
// random source and the language from the options, starts the boot scene and runs frames until the run
// is over, then quits with a flush. New ways of running (window, scripted player, screenshots) are
// further branches of RunFrames.

#include "app/AppOptions.h"
#include "engine/Clock.h"

#include <memory>
#include <string>

class Game
{
public:
    explicit Game(AppOptions options);

    // The process exit status: 0 after a normal run, 1 when the data directory or the save database
    // cannot be used (with one line on stderr saying which).
    int Run();

    // Stops the frame loop after the current frame (SIGINT / SIGTERM); safe from a signal handler.
    static void RequestStop();

private:
    bool SetUp(std::string& error);
    void RunFrames();
    void RunFast(double seconds);
    void RunPaced();
    void Quit();
    // The screen as a PNG (window builds); false, with a line on stderr, when none was written.
    static bool SaveScreenshot(const std::string& file);

    AppOptions m_options;
    // Set when the clock follows frame time (a start time was given, or a fast run: always then).
    std::shared_ptr<engine::FakeClock> m_clock;
    bool m_windowFailed = false;
};
