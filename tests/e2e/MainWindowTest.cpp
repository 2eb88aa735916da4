// The game in a real window under a virtual X display (Xvfb), played with real clicks (xdotool): the
// frame loop keeps going while the player taps the free hour buttons (developer panel), hires role 2
// and levels role 1, and closing the window (the close message a window manager sends) saves, so the next
// start shows the same gold, including what was gained just before the close. Skipped when Xvfb or
// xdotool is missing (scripts/install-deps --test installs them).

#include "e2e/E2eTest.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <regex>
#include <thread>

using namespace e2e;

#ifdef TENFOLD_WINDOW_CLOSE
namespace
{
class MainWindow : public E2eTest
{
protected:
    void SetUp() override { SetEnv("SDL_AUDIODRIVER", "dummy"); }

    // Runs a shell line; its output, stripped.
    std::string Sh(const std::string& line, int* exitCode = nullptr) const
    {
        const ProgramRun run = RunCommand({"sh", "-c", line});
        if (exitCode)
            *exitCode = run.exitCode;
        std::string out = run.out;
        out.erase(0, out.find_first_not_of(" \t\r\n"));
        out.erase(out.find_last_not_of(" \t\r\n") + 1);
        return out;
    }

    static void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

    // False when a tool the window tests need is missing.
    bool ToolsInstalled(std::string& missing) const
    {
        for (const char* tool : {"Xvfb", "xdotool"})
        {
            int found = 0;
            Sh(std::string("command -v ") + tool, &found);
            if (found != 0)
            {
                missing = tool;
                return false;
            }
        }
        return true;
    }

    // A display of its own, 800 x 900: Xvfb picks a free number and writes it once it accepts clients.
    // Returns its pid (put in `pids` to stop), with DISPLAY set; 0 when it did not start.
    pid_t StartDisplay(const std::filesystem::path& dir)
    {
        const pid_t xvfb = std::stoi(Sh("Xvfb -displayfd 3 -screen 0 800x900x24 -nolisten tcp 3>'" +
                                        (dir / "display").string() + "' >/dev/null 2>&1 & echo $!"));
        std::string display;
        for (int i = 0; i <= 100 && !std::regex_match(display, std::regex("^[0-9]+$")); ++i)
        {
            if (std::filesystem::exists(dir / "display"))
            {
                display = ReadFile(dir / "display");
                display.erase(display.find_last_not_of(" \t\r\n") + 1);
            }
            if (!std::regex_match(display, std::regex("^[0-9]+$")))
                Sleep(0.1);
        }
        if (!std::regex_match(display, std::regex("^[0-9]+$")))
        {
            kill(xvfb, SIGTERM);
            return 0;
        }
        SetEnv("DISPLAY", ":" + display);
        return xvfb;
    }

    // The newest game window, once it has been up a moment; empty when none appeared.
    std::string FindWindow() const
    {
        std::string window;
        for (int i = 0; i <= 200 && window.empty(); ++i)
        {
            window = Sh("xdotool search --name '^Tenfold$' 2>/dev/null | head -n 1");
            if (window.empty())
                Sleep(0.1);
        }
        if (window.empty())
            return window;
        Sleep(2);
        // The first one found may have been replaced while the game set up its renderer.
        if (std::string now = Sh("xdotool search --name '^Tenfold$' 2>/dev/null | tail -n 1"); !now.empty())
            window = now;
        return window;
    }

    // Sends the close message a window manager would, and waits for the game to end.
    bool CloseAndWait(pid_t game, std::string& why) const
    {
        const std::string window = Sh("xdotool search --name '^Tenfold$' 2>/dev/null | tail -n 1");
        const ProgramRun closed = RunCommand({TENFOLD_WINDOW_CLOSE, window});
        if (closed.exitCode != 0)
        {
            why = "could not send the close message:" + closed.Output();
            return false;
        }
        for (int i = 0; i <= 100; ++i)
        {
            if (kill(game, 0) != 0)
                return true;
            Sleep(0.1);
        }
        why = "the game did not end after its window was closed";
        return false;
    }

    // "x,y wxh" of a window, as the X server has it.
    std::string Geometry(const std::string& window) const
    {
        const std::string out = Sh("xdotool getwindowgeometry " + window);
        std::smatch m;
        if (!std::regex_search(
                out, m, std::regex(R"(Position: (-?[0-9]+),(-?[0-9]+)[^]*Geometry: ([0-9]+)x([0-9]+))")))
            return "<no geometry in: " + out + ">";
        return m[1].str() + "," + m[2].str() + " " + m[3].str() + "x" + m[4].str();
    }
};

// Stops what the test started, by process id, however the test ends.
struct Started
{
    std::vector<pid_t> pids;
    ~Started()
    {
        for (const pid_t pid : pids)
            if (pid > 0)
                kill(pid, SIGTERM);
    }
    void Forget(pid_t pid) { std::erase(pids, pid); }
};
} // namespace

TEST_F(MainWindow, PlayAndClose)
{
    if (std::string missing; !ToolsInstalled(missing))
        GTEST_SKIP() << missing << " is not installed";
    const auto dir = FreshDir("main_window");
    std::filesystem::create_directories(dir);
    const auto gameDir = dir / "game";
    const auto log = [&gameDir] { return "\nlog:\n" + ReadFile(gameDir / "tenfold.log").substr(0, 4000); };
    Started started;
    const pid_t xvfb = StartDisplay(dir);
    ASSERT_NE(xvfb, 0) << "Xvfb did not start";
    started.pids.push_back(xvfb);

    const pid_t game =
        std::stoi(Sh("'" + Program().string() + "' --data-dir '" + gameDir.string() +
                     "' --lang en --dev-dialogs --print-state >'" + (dir / "state.json").string() + "' 2>'" +
                     (dir / "stderr.txt").string() + "' & echo $!"));
    started.pids.push_back(game);
    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no game window appeared";

    // The window opens at 455 x 810 points (90 % of the display's 900): canvas units times about 0.63.
    const auto tap = [&](int x, int y)
    {
        Sh("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
           " click 1");
        Sleep(0.4);
    };
    // The free hour buttons are on the developer panel (--dev-dialogs) over the top of the screen.
    int taps = 0;
    const auto counted = [&](int x, int y)
    {
        tap(x, y);
        ++taps;
    };
    counted(77, 152);  // +1 hour
    counted(77, 152);  // +1 hour
    counted(373, 369); // hire role 2
    counted(373, 240); // level up role 1
    counted(220, 152); // +8 hours
    Sleep(8);
    // Eight more hours of income right before closing: only the close's own save can keep them, as the
    // wallet's timed saves happened earlier.
    counted(220, 152);

    // The close button of a window manager: a WM_DELETE_WINDOW message.
    // Asked again: the window found at start may have been replaced since (a renderer switch recreates it),
    // and a close sent to the old one would fail with BadWindow.
    if (std::string now = Sh("xdotool search --name '^Tenfold$' 2>/dev/null | tail -n 1"); !now.empty())
        window = now;
    const ProgramRun closed = RunCommand({TENFOLD_WINDOW_CLOSE, window});
    ASSERT_EQ(closed.exitCode, 0) << "could not send the close message:" << closed.Output() << log();
    bool alive = true;
    for (int i = 0; i <= 100 && alive; ++i)
    {
        alive = kill(game, 0) == 0;
        if (alive)
            Sleep(0.1);
    }
    ASSERT_FALSE(alive) << "the game did not end after its window was closed" << log();
    started.Forget(game);
    kill(xvfb, SIGTERM);
    started.Forget(xvfb);

    // The frame loop kept going while the player tapped: every tap is taken in a frame of its own, so a
    // loop that stalled would show fewer frames after start-up than taps (and the taps' effects, checked
    // below, would be missing). How fast the frames came depends on the machine and is only printed;
    // the frame rate is the benchmarks' to measure.
    const std::string text = ReadFile(gameDir / "tenfold.log");
    std::smatch stop;
    ASSERT_TRUE(std::regex_search(
        text, stop, std::regex(R"(stopped after ([0-9]+)\.([0-9]) s of game time, ([0-9]+) frames)")))
        << "the log has no stop line with the frame count" << log();
    const long frames = std::stol(stop[3]);
    std::printf("window: %ld frames in %s.%s s\n", frames, stop[1].str().c_str(), stop[2].str().c_str());
    EXPECT_GT(frames, taps) << "the window ran " << frames << " frames after start-up for " << taps << " taps"
                            << log();
    EXPECT_GT(std::stol(stop[1]) * 10 + std::stol(stop[2]), 0)
        << "no game time passed in the window" << log();

    // What the taps did, as the game printed it when the window closed.
    const auto state = nlohmann::json::parse(ReadFile(dir / "state.json"));
    const std::string gold = state.at("gold").at("text").get<std::string>();
    ASSERT_EQ(state.at("roles").at(1).at("level"), 1)
        << "the tap on role 2's unlock button did not hire it\nstate: " << state;

    // The next start, headless, shows the gold the closed window saved.
    WriteFile(dir / "next.txt", "wait 0.2\nexpect-text MainView/Header/GoldBar/Gold " + gold + "\nquit\n");
    const ProgramRun next = RunCommand({Program().string(), "--headless", "--data-dir", gameDir.string(),
                                        "--lang", "en", "--script", (dir / "next.txt").string()});
    EXPECT_EQ(next.exitCode, 0) << "the next start does not show the saved gold " << gold << ":\n"
                                << next.err;
}
TEST_F(MainWindow, RemembersItsPlaceAndFullScreen)
{
    // Scenario: a save whose window was left on a second monitor (x 2500) that is gone now. The window
    // opens whole and centred on the one display; the player moves and resizes it, presses F11 and
    // closes the game: the place and full screen are saved. The next start opens full screen; F11 brings
    // back the window's own place and size. A headless run neither reads nor writes the place.
    if (std::string missing; !ToolsInstalled(missing))
        GTEST_SKIP() << missing << " is not installed";
    const auto dir = FreshDir("main_window_place");
    std::filesystem::create_directories(dir);
    const auto gameDir = dir / "game";
    const auto log = [&gameDir] { return "\nlog:\n" + ReadFile(gameDir / "tenfold.log").substr(0, 4000); };
    Run({"--headless", "--data-dir", gameDir.string(), "--run-seconds", "0"});
    EXPECT_TRUE(ReadSave(gameDir, "settings_window").empty()) << "a headless run wrote a window place";
    WriteSave(gameDir, {{"settings_window_x", 1, 2500},
                        {"settings_window_y", 1, 100},
                        {"settings_window_width", 1, 400},
                        {"settings_window_height", 1, 700}});

    Started started;
    const pid_t xvfb = StartDisplay(dir);
    ASSERT_NE(xvfb, 0) << "Xvfb did not start";
    started.pids.push_back(xvfb);
    const auto startGame = [&]
    {
        const pid_t game =
            std::stoi(Sh("'" + Program().string() + "' --data-dir '" + gameDir.string() +
                         "' --lang en >/dev/null 2>>'" + (dir / "stderr.txt").string() + "' & echo $!"));
        started.pids.push_back(game);
        return game;
    };

    pid_t game = startGame();
    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no game window appeared" << log();
    EXPECT_EQ(Geometry(window), "200,100 400x700") << "not centred whole on the display there is";
    Sh("xdotool windowmove " + window + " 50 60 windowsize " + window + " 420 720");
    Sleep(0.5);
    ASSERT_EQ(Geometry(window), "50,60 420x720");
    Sh("xdotool key --window " + window + " F11");
    Sleep(1);
    std::string why;
    ASSERT_TRUE(CloseAndWait(game, why)) << why << log();
    started.Forget(game);
    const std::map<std::string, std::string> saved = {
        {"settings_fullscreen", "1"}, {"settings_window_height", "720"}, {"settings_window_width", "420"},
        {"settings_window_x", "50"},  {"settings_window_y", "60"},
    };
    std::map<std::string, std::string> first = ReadSave(gameDir, "settings_window");
    first.merge(ReadSave(gameDir, "settings_fullscreen"));
    EXPECT_EQ(first, saved) << "the moved window or its full screen was not saved" << log();

    // Full screen at start (asked before the window shows), and F11 back to the window's own place.
    // (The log keeps the first start's lines: its F11 went full screen once.)
    game = startGame();
    window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no game window appeared the second time" << log();
    // Xvfb has no window manager to carry full screen out; the game's log says what it asked.
    EXPECT_EQ(CountMatches(ReadFile(gameDir / "tenfold.log"), "window went full screen"), 2)
        << "the window did not open full screen" << log();
    Sh("xdotool key --window " + window + " F11");
    Sleep(1);
    EXPECT_EQ(Geometry(window), "50,60 420x720") << "leaving full screen lost the window's own place";
    ASSERT_TRUE(CloseAndWait(game, why)) << why << log();
    started.Forget(game);
    std::map<std::string, std::string> second = ReadSave(gameDir, "settings_window");
    second.merge(ReadSave(gameDir, "settings_fullscreen"));
    std::map<std::string, std::string> windowed = saved;
    windowed["settings_fullscreen"] = "0";
    EXPECT_EQ(second, windowed) << log();

    // A headless run leaves the place as it was, with full screen on or off.
    WriteSave(gameDir, {{"settings_fullscreen", 0, 1}});
    Run({"--headless", "--data-dir", gameDir.string(), "--run-seconds", "1"});
    std::map<std::string, std::string> headless = ReadSave(gameDir, "settings_window");
    headless.merge(ReadSave(gameDir, "settings_fullscreen"));
    EXPECT_EQ(headless, saved);
}
TEST_F(MainWindow, KeepsItsPlaceUnderAWindowManager)
{
    // Scenario: a window manager frames the window with a title bar. Three starts in a row open the
    // window at the same place (the title bar is not added to the remembered place each time); F11
    // makes it cover the display, and the next start opens it full screen again, as the manager shows.
    if (std::string missing; !ToolsInstalled(missing))
        GTEST_SKIP() << missing << " is not installed";
    int found = 0;
    Sh("command -v openbox && command -v xwininfo && command -v xprop", &found);
    if (found != 0)
        GTEST_SKIP() << "openbox or x11-utils is not installed";
    const auto dir = FreshDir("main_window_framed");
    std::filesystem::create_directories(dir);
    const auto gameDir = dir / "game";
    const auto log = [&gameDir] { return "\nlog:\n" + ReadFile(gameDir / "tenfold.log").substr(0, 4000); };
    Started started;
    const pid_t xvfb = StartDisplay(dir);
    ASSERT_NE(xvfb, 0) << "Xvfb did not start";
    started.pids.push_back(xvfb);
    started.pids.push_back(std::stoi(Sh("openbox >/dev/null 2>&1 & echo $!")));
    Sleep(1);
    // Where the X server has the window's inside, and its size.
    const auto inside = [this](const std::string& window)
    {
        const std::string out = Sh("xwininfo -id " + window);
        std::smatch m;
        if (!std::regex_search(out, m,
                               std::regex(R"(Absolute upper-left X: +(-?[0-9]+)[^]*Absolute upper-left Y: +)"
                                          R"((-?[0-9]+)[^]*Width: ([0-9]+)[^]*Height: ([0-9]+))")))
            return "<no geometry in: " + out + ">";
        return m[1].str() + "," + m[2].str() + " " + m[3].str() + "x" + m[4].str();
    };
    const auto run = [&](const std::function<void(const std::string&)>& play)
    {
        const pid_t game =
            std::stoi(Sh("'" + Program().string() + "' --data-dir '" + gameDir.string() +
                         "' --lang en >/dev/null 2>>'" + (dir / "stderr.txt").string() + "' & echo $!"));
        started.pids.push_back(game);
        const std::string window = FindWindow();
        ASSERT_FALSE(window.empty()) << "no game window appeared" << log();
        play(window);
        std::string why;
        ASSERT_TRUE(CloseAndWait(game, why)) << why << log();
        started.Forget(game);
    };

    std::vector<std::string> places;
    for (int i = 0; i < 3; ++i)
        run([&](const std::string& window) { places.push_back(inside(window)); });
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[1], places[0]) << "the window moved between the first and second start";
    EXPECT_EQ(places[2], places[0]) << "the window moved between the second and third start";
    // A first start: 90 % of the 900-point display's height, in the canvas's aspect.
    EXPECT_TRUE(Matches(places[0], " 455x810$")) << places[0];

    run(
        [&](const std::string& window)
        {
            Sh("xdotool key --window " + window + " F11");
            Sleep(1.5);
            EXPECT_EQ(inside(window), "0,0 800x900") << "F11 did not cover the display";
        });
    run(
        [&](const std::string& window)
        {
            EXPECT_NE(Sh("xprop -id " + window + " _NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN"),
                      std::string::npos)
                << "the next start was not full screen";
            EXPECT_EQ(inside(window), "0,0 800x900");
            Sh("xdotool key --window " + window + " F11");
            Sleep(1.5);
            EXPECT_EQ(inside(window), places[0]) << "leaving full screen lost the window's place";
        });
}
#endif
