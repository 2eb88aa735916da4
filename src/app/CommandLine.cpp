#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace
{

using Setter = std::function<std::string(AppOptions&, const std::string& value)>;

struct OptionSpec
{
    bool takesValue;
    Setter set;
};

std::string ParseSeconds(AppOptions& o, const std::string& v)
{
    double seconds = 0.0;
    const char* end = v.data() + v.size();
    auto [ptr, ec] = std::from_chars(v.data(), end, seconds);
    if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0.0)
        return "--run-seconds needs a number of seconds of 0 or more, not '" + v + "'";
    o.runSeconds = seconds;
    return {};
}

std::string ParseStartTime(AppOptions& o, const std::string& v)
{
    auto t = engine::ParseLocalDateTime(v);
    if (!t)
        return "--start-time needs a local date and time as YYYY-MM-DDTHH:MM:SS, not '" + v + "'";
    o.startTime = *t;
    return {};
}

std::string ParseSeed(AppOptions& o, const std::string& v)
{
    std::uint64_t seed = 0;
    const char* end = v.data() + v.size();
    auto [ptr, ec] = std::from_chars(v.data(), end, seed);
    if (v.empty() || ec != std::errc() || ptr != end)
        return "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
    o.seed = seed;
    return {};
}

std::string ParseLanguage(AppOptions& o, const std::string& v)
{
    if (v == "zh-Hans")
        o.language = engine::SystemLanguage::ChineseSimplified;
    else if (v == "zh-Hant")
        o.language = engine::SystemLanguage::ChineseTraditional;
    else if (v == "en")
        o.language = engine::SystemLanguage::English;
    else
        return "--lang needs zh-Hans, zh-Hant or en, not '" + v + "'";
    return {};
}

const std::map<std::string, OptionSpec>& Options()
{
    static const std::map<std::string, OptionSpec> options = {
        {"--help",
         {false,
          [](AppOptions& o, const std::string&)
          {
              o.help = true;
              return std::string();
          }}},
        {"--version",
         {false,
          [](AppOptions& o, const std::string&)
          {
              o.version = true;
              return std::string();
          }}},
        {"--headless",
         {false,
          [](AppOptions& o, const std::string&)
          {
              o.headless = true;
              return std::string();
          }}},
        {"--data-dir",
         {true,
          [](AppOptions& o, const std::string& v)
          {
              if (v.empty())
                  return std::string("--data-dir needs a directory");
              o.dataDir = v;
              return std::string();
          }}},
        {"--run-seconds", {true, ParseSeconds}},
        {"--start-time", {true, ParseStartTime}},
        {"--seed", {true, ParseSeed}},
        {"--lang", {true, ParseLanguage}},
        {"--dev-dialogs",
         {false,
          [](AppOptions& o, const std::string&)
          {
              o.devDialogs = true;
              return std::string();
          }}},
        {"--print-state",
         {false,
          [](AppOptions& o, const std::string&)
          {
              o.printState = true;
              return std::string();
          }}},
        {"--script",
         {true,
          [](AppOptions& o, const std::string& v)
          {
              if (v.empty())
                  return std::string("--script needs a file");
              o.script = v;
              return std::string();
          }}},
        {"--screenshot",
         {true,
          [](AppOptions& o, const std::string& v)
          {
              if (v.empty())
                  return std::string("--screenshot needs a file");
              o.screenshot = v;
              return std::string();
          }}},
        {"--export-save",
         {true,
          [](AppOptions& o, const std::string& v)
          {
              if (v.empty())
                  return std::string("--export-save needs a file");
              o.exportSave = v;
              return std::string();
          }}},
        {"--import-save",
         {true,
          [](AppOptions& o, const std::string& v)
          {
              if (v.empty())
                  return std::string("--import-save needs a file");
              o.importSave = v;
              return std::string();
          }}},
        // Repeatable: each occurrence adds to the list.
        {"--buy",
         {true, [](AppOptions& o, const std::string& v)
          { return ScriptedPurchases::ParsePurchases(v, o.purchases); }}},
        {"--grant",
         {true,
          [](AppOptions& o, const std::string& v) { return ScriptedPurchases::ParseGrants(v, o.grants); }}},
    };
    return options;
}

} // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args)
{
    Result result;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos)
        {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto it = Options().find(name);
        if (it == Options().end())
        {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        const OptionSpec& spec = it->second;
        std::string value;
        if (spec.takesValue)
        {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args[++i];
            else
            {
                result.error = name + " needs a value";
                return result;
            }
        }
        else if (inlineValue)
        {
            result.error = name + " takes no value";
            return result;
        }
        if (std::string error = spec.set(result.options, value); !error.empty())
        {
            result.error = error;
            return result;
        }
    }
    return result;
}

CommandLine::Result CommandLine::Parse(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

std::string CommandLine::Usage()
{
    return "Usage: tenfold [options]\n"
           "  --headless                  no window: run frames without drawing\n"
           "  --data-dir DIR              save database, log and settings (default $XDG_DATA_HOME/tenfold,\n"
           "                              else ~/.local/share/tenfold)\n"
           "  --run-seconds N             headless: run N seconds of game time as fast as possible, then "
           "quit\n"
           "  --start-time YYYY-MM-DDTHH:MM:SS\n"
           "                              the clock starts at that local time and moves with frame time\n"
           "  --seed N                    seed of the random source\n"
           "  --lang zh-Hans|zh-Hant|en   language of the texts (default: from LC_ALL / LANG)\n"
           "  --grant ITEM:COUNT[,...]    after the run, grant items (99998 gold minutes, 99999 diamonds);\n"
           "                              repeatable\n"
           "  --buy SPEC[,...]            after the run, buy unlock:N or level:N:1|10|100|max (N a role\n"
           "                              type 1..10); each reported on stderr; repeatable\n"
           "  --print-state               after the run, print the game state as one JSON line\n"
           "  --dev-dialogs               show the developer panel that opens each common dialog\n"
           "  --script FILE               play FILE's clicks and checks between frames; runs until it ends,\n"
           "                              exit status 1 when a check fails\n"
           "  --screenshot FILE           when the run is over, write the screen as a PNG (no display "
           "needed)\n"
           "  --export-save FILE          write a copy of the save to FILE and quit\n"
           "  --import-save FILE          check FILE fully and make it the save (the current one is backed\n"
           "                              up first; a bad file is refused), then quit\n"
           "  --help, --version\n";
}
