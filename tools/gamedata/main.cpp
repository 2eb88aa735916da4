// tenfold_gamedata: builds the 19 config tables from the design-data sources and checks them.
//   tenfold_gamedata --source assets/gamedata [--out build/assets/GameData]
// Without --out it only checks. Exit status 0 when the data is sound, 1 on data errors, 2 on bad usage.

#include "GameDataBuilder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string source;
    std::string out;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if ((arg == "--source" || arg == "--out") && i + 1 < argc)
        {
            (arg == "--source" ? source : out) = argv[++i];
        }
        else
        {
            std::fprintf(stderr, "usage: tenfold_gamedata --source DIR [--out DIR]\n");
            return 2;
        }
    }
    if (source.empty())
    {
        std::fprintf(stderr, "usage: tenfold_gamedata --source DIR [--out DIR]\n");
        return 2;
    }
    GameDataBuilder builder(source);
    bool ok = builder.Run();
    const Diagnostics& diagnostics = builder.GetDiagnostics();
    for (const std::string& warning : diagnostics.GetWarnings())
    {
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    }
    // Enough to find a pattern without drowning the build log.
    const size_t shown = 200;
    for (size_t i = 0; i < diagnostics.GetErrors().size() && i < shown; ++i)
    {
        std::fprintf(stderr, "error: %s\n", diagnostics.GetErrors()[i].c_str());
    }
    if (!ok)
    {
        std::fprintf(stderr, "gamedata: %zu error(s) in %s\n", diagnostics.GetErrors().size(),
                     source.c_str());
        return 1;
    }
    if (!out.empty())
    {
        if (!builder.WriteFiles(out))
        {
            std::fprintf(stderr, "error: %s\n", diagnostics.GetErrors().back().c_str());
            return 1;
        }
        std::printf("gamedata: 19 tables checked and written to %s\n", out.c_str());
    }
    else
    {
        std::printf("gamedata: 19 tables checked\n");
    }
    return 0;
}
