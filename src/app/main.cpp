// tenfold: parses the command line and hands over to Game. Exit status 2 for a bad command line.

#include "app/CommandLine.h"
#include "app/Game.h"

#include <csignal>
#include <iostream>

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
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    return Game(parsed.options).Run();
}
