// tenfold: parses the command line and hands over to Game. Exit status 2 for a bad command line.

#include "app/CommandLine.h"
#include "app/Game.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <signal.h>
#include <unistd.h>

namespace
{

void OnStopSignal(int)
{
    Game::RequestStop();
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    if (!parsed.Ok())
    {
        std::cerr << "tenfold: " << parsed.error << " (see --help)\n";
        return 2;
    }
    if (parsed.options.help)
    {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (parsed.options.version)
    {
        std::cout << "tenfold " << TENFOLD_VERSION << "\n";
        return 0;
    }
    // Before the window opens, so SDL keeps these handlers rather than installing its own. A closed
    // terminal (SIGHUP) saves and quits like Ctrl-C.
    struct sigaction stop = {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &stop, nullptr);
    // A reader that went away (`tenfold ... | head`) or a file size limit must not kill the game before
    // it saves: the write fails instead (EPIPE, EFBIG) and is handled where it was made.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int signal : {SIGPIPE, SIGXFSZ})
        sigaction(signal, &ignore, nullptr);
    int status = 0;
    bool restart = false;
    {
        // Closed before a restart: the window, the save and the data directory's lock are let go.
        Game game(parsed.options);
        status = game.Run();
        restart = game.RestartRequested();
    }
    if (restart)
    {
        // The same program with the same options, on the save just imported.
        execv("/proc/self/exe", argv);
        std::cerr << "tenfold: could not start again (" << std::strerror(errno)
                  << "); start the game again to play the imported save\n";
    }
    return status;
}
