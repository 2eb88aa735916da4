/*
 * Turns the command line into an AppOptions with CLI11. Each option is declared once, with a check
 * that stores the value or returns a one-line complaint; the complaint is thrown through CLI11 and
 * ends up in the error of the result. Parsing and the help text build a fresh parser from the same
 * declarations, so an option added there appears in both. The parser holds references to the
 * options it fills, so these must outlive the parsing.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace
{

// The whole text as a decimal number. libc++ before 17 (the browser build's) has no floating-point
// from_chars; strtod there, refusing what from_chars refuses (leading spaces and a sign '+').
bool ParseDouble(const std::string& v, double& value)
{
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // strtod reports an empty text by leaving end at the start, which for a length of 0 is also
    // the end, so the last test below would take it as 0. The test for empty also has to come
    // before front().
    if (v.empty() || std::isspace(static_cast<unsigned char>(v.front())) || v.front() == '+')
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success; a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    value = std::strtod(v.c_str(), &end);
    return errno == 0 && end == v.c_str() + v.size();
#else
    const char* end = v.data() + v.size();
    auto [ptr, ec] = std::from_chars(v.data(), end, value);
    // The number must use up the whole text: "1.5x" stops at the x and is refused. An empty text
    // fails with an error code. "inf" and "nan" do parse, so callers have to test for finite
    // values themselves.
    return ec == std::errc() && ptr == end;
#endif
}

// Each check stores the value or says in one line what is wrong with it (thrown on as our own message,
// so CLI11 does not prefix it with the option's name).
std::string CheckSeconds(AppOptions& o, const std::string& v)
{
    double seconds = 0.0;
    // The finite test is needed for "nan" as well as "inf": every comparison with nan is false, so
    // it would pass the test for below 0. Zero is accepted.
    if (!ParseDouble(v, seconds) || !std::isfinite(seconds) || seconds < 0.0)
        return "--run-seconds needs a number of seconds of 0 or more, not '" + v + "'";
    o.runSeconds = seconds;
    return {};
}

std::string CheckStartTime(AppOptions& o, const std::string& v)
{
    auto t = engine::ParseLocalDateTime(v);
    if (!t)
        return "--start-time needs a local date and time as YYYY-MM-DDTHH:MM:SS, not '" + v + "'";
    o.startTime = *t;
    return {};
}

std::string CheckSeed(AppOptions& o, const std::string& v)
{
    std::uint64_t seed = 0;
    const char* end = v.data() + v.size();
    auto [ptr, ec] = std::from_chars(v.data(), end, seed);
    // from_chars takes no minus sign for an unsigned type, so "-1" is refused instead of wrapping
    // to a huge seed. One above the largest value gives an out-of-range error, and "12x" leaves
    // ptr short of the end.
    if (v.empty() || ec != std::errc() || ptr != end)
        return "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
    o.seed = seed;
    return {};
}

std::string CheckLanguage(AppOptions& o, const std::string& v)
{
    // The match is exact, case included: "EN" or plain "zh" is refused and leaves the field as it
    // was.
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

// A file the run writes: its folder must already be there (a typo should not grow a tree of folders).
std::string CheckOutputFile(const std::string& option, const std::string& v)
{
    if (v.empty())
        return option + " needs a file";
    const std::filesystem::path parent = std::filesystem::path(v).parent_path();
    std::error_code ec;
    // A bare name such as "out.png" has an empty parent, meaning the current folder, and passes.
    // The overload with an error code returns false where the other would throw, so a folder that
    // can't be examined is reported like a missing one.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return option + ": there is no folder " + parent.string();
    return {};
}

// The help lists each option's value form, its description and, below it, its default.
class HelpFormatter : public CLI::Formatter
{
public:
    std::string make_option_opts(const CLI::Option* opt) const override
    {
        // Flags have a type size of 0 and so show no value form.
        return opt->get_type_size() == 0 ? std::string() : " " + opt->get_type_name();
    }
    std::string make_option_desc(const CLI::Option* opt) const override
    {
        // This text is for display only and is never parsed. The defaults in force are the initial
        // values in AppOptions, so a changed default must be changed in both places.
        const std::string& fallback = opt->get_default_str();
        return opt->get_description() + (fallback.empty() ? "" : "\n(default: " + fallback + ")");
    }
};

// Declares the options on `app`, filling `o`. Every value option keeps each value it is given (so a bad
// one is refused even when a later one is good) and hands them to its check in command-line order;
// a repeated option keeps its last value unless its check adds them up.
class Declarations
{
public:
    Declarations(CLI::App& app, AppOptions& o) : m_app(app), m_o(o) {}

    void Flag(const std::string& name, bool& field, const std::string& group, const std::string& text)
    {
        m_app.add_flag(name, field, text)->group(group);
    }

    CLI::Option* Value(const std::string& name, const std::string& form, const std::string& group,
                       const std::string& text,
                       std::function<std::string(AppOptions&, const std::string&)> set)
    {
        // The lambda captures the AppOptions behind this reference, not this object: the
        // Declarations in Declare is gone by the time the parser runs the callback. The check
        // itself is copied in for the same reason.
        AppOptions& o = m_o;
        auto* option = m_app.add_option(
            name,
            [&o, set](const CLI::results_t& values)
            {
                for (const std::string& v : values)
                    if (std::string error = set(o, v); !error.empty())
                        throw CLI::ValidationError(error);
                // Returning false would make CLI11 raise a conversion error in its own words.
                return true;
            },
            text);
        // CLI11 by default refuses an option given more often than expected; TakeAll lets "--seed
        // 1 --seed 2" through with both values, and the loop above leaves 2 in place.
        option->type_name(form)->group(group)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        return option;
    }

private:
    CLI::App& m_app;
    AppOptions& m_o;
};

// The order here sets the order of the help. It also decides which complaint comes out: CLI11 runs
// the callbacks in declaration order once all arguments are sorted, so with a bad --seed and a bad
// --lang the --lang one is reported, wherever they stand on the command line.
void Declare(CLI::App& app, AppOptions& o)
{
    Declarations d(app, o);
    const std::string play = "Play";
    const std::string headless = "Headless runs";
    const std::string testing = "Testing aids";
    const std::string saves = "Saves";

    d.Flag("--help", o.help, play, "print this help and quit");
    d.Flag("--version", o.version, play, "print the version and quit");
    d.Value("--lang", "zh-Hans|zh-Hant|en", play, "language of the texts", CheckLanguage)
        ->default_str("from LC_ALL, LC_MESSAGES or LANG");

    d.Flag("--headless", o.headless, headless,
           "no window: frames run at the target frame rate until Ctrl-C,\n"
           "or as fast as possible with --run-seconds or --script");
    d.Value("--run-seconds", "N", headless,
            "run N seconds of game time, counted from the end of start-up,\n"
            "as fast as the machine allows, then quit (with a flush)",
            CheckSeconds)
        ->default_str("until Ctrl-C, or until the script ends");
    // Each value given goes to the parser with the same vector, which lets repeated options add up
    // instead of the last one winning.
    d.Value("--grant", "ITEM:COUNT[,...]", headless,
            "after the run, grant items (99998: minutes of income as gold,\n"
            "99999: diamonds); repeatable",
            [](AppOptions& opts, const std::string& v)
            { return ScriptedPurchases::ParseGrants(v, opts.grants); });
    d.Value("--buy", "SPEC[,...]", headless,
            "after the run, buy unlock:N or level:N:1|10|100|milestone|max in order\n"
            "(N a role type 1 to 10); each reported on stderr; repeatable",
            [](AppOptions& opts, const std::string& v)
            { return ScriptedPurchases::ParsePurchases(v, opts.purchases); });
    d.Flag("--print-state", o.printState, headless,
           "after the run, the grants and the purchases, print the game\n"
           "state as one JSON object on stdout");
    d.Value("--screenshot", "FILE", headless,
            "when everything else is done, draw the screen into a PNG\n"
            "(no display needed; the folder must exist)",
            [](AppOptions& opts, const std::string& v)
            {
                // The option's name is passed in so the shared check can name it; the field is set
                // only once the check has nothing to say.
                std::string error = CheckOutputFile("--screenshot", v);
                if (error.empty())
                    opts.screenshot = v;
                return error;
            });
    d.Value("--screenshot-scale", "1|2|3|4", headless,
            "pixels per design unit of the screenshots (2: as a 2x\n"
            "high-DPI display shows the screen)",
            [](AppOptions& opts, const std::string& v)
            {
                // The length is tested first, so v[0] is never read from an empty text, and "12"
                // or "02" is refused.
                if (v.size() != 1 || v[0] < '1' || v[0] > '4')
                    return "--screenshot-scale needs 1, 2, 3 or 4, not '" + v + "'";
                // The digits are consecutive characters, so '3' - '0' gives 3.
                opts.screenshotScale = v[0] - '0';
                return std::string();
            })
        ->default_str("1");
    d.Value("--autoplay", "greedy|frugal|idle", headless,
            "a scripted player plays the --run-seconds run and writes\n"
            "its milestones to --report",
            [](AppOptions& opts, const std::string& v)
            {
                // An empty optional from the parser marks an unknown word. Checks see one option
                // at a time, so --autoplay without --run-seconds passes the parsing.
                opts.autoplay = AutoPlayer::ParsePolicy(v);
                return opts.autoplay ? std::string()
                                     : "--autoplay needs greedy, frugal or idle, not '" + v + "'";
            });
    d.Value("--autoplay-every", "SECONDS", headless, "game seconds between two looks of the player",
            [](AppOptions& opts, const std::string& v)
            {
                double seconds = 0.0;
                // Unlike --run-seconds, 0 is refused here.
                if (!ParseDouble(v, seconds) || !std::isfinite(seconds) || seconds <= 0.0)
                    return "--autoplay-every needs a number of seconds above 0, not '" + v + "'";
                opts.autoplayEvery = seconds;
                return std::string();
            })
        ->default_str("1");
    d.Value("--autoplay-ads", "yes|no", headless, "whether the player watches ads (frugal never does)",
            [](AppOptions& opts, const std::string& v)
            {
                if (v != "yes" && v != "no")
                    return "--autoplay-ads needs yes or no, not '" + v + "'";
                // The field is an optional: "no" stores false, which stays distinct from the
                // option not being given.
                opts.autoplayAds = v == "yes";
                return std::string();
            })
        ->default_str("yes");
    d.Value("--autoplay-sessions", "always|model", headless,
            "when greedy and frugal have the game open: round the clock, or\n"
            "the pacing model's day (30 min first, then 10 min every 90 min\n"
            "from 8:00 to 23:00); idle keeps its own visits",
            [](AppOptions& opts, const std::string& v)
            {
                opts.autoplaySessions = AutoPlayer::ParseSessions(v);
                return opts.autoplaySessions ? std::string()
                                             : "--autoplay-sessions needs always or model, not '" + v + "'";
            })
        ->default_str("always");
    d.Value("--report", "FILE", headless,
            "the pacing report of --autoplay, one JSON object a line\n"
            "(the folder must exist)",
            [](AppOptions& opts, const std::string& v)
            {
                std::string error = CheckOutputFile("--report", v);
                if (error.empty())
                    opts.report = v;
                return error;
            });

    d.Value("--start-time", "YYYY-MM-DDTHH:MM:SS", testing,
            "the clock starts at that local time; headless it advances with\n"
            "frame time, so a run repeats exactly",
            CheckStartTime)
        ->default_str("the system clock");
    d.Value("--seed", "N", testing, "seed of the random source", CheckSeed)
        ->default_str("taken from the clock");
    d.Value("--script", "FILE", testing,
            "play FILE's commands between frames; the run lasts until it\n"
            "ends, and a failed check exits with status 1",
            [](AppOptions& opts, const std::string& v)
            {
                // The return type of the lambda is deduced, so each return must be a std::string;
                // a bare literal here would not compile beside the others.
                if (v.empty())
                    return std::string("--script needs a file");
                std::error_code ec;
                // A folder or a missing file is refused while parsing, before any run starts.
                if (!std::filesystem::is_regular_file(v, ec))
                    return "--script: there is no file " + v;
                opts.script = v;
                return std::string();
            });
    d.Flag("--dev-dialogs", o.devDialogs, testing, "show the developer panel that opens each common dialog");

    d.Value("--data-dir", "DIR", saves, "where the save database, logs, analytics files and settings live",
            [](AppOptions& opts, const std::string& v)
            {
                // Only an empty name is refused; unlike the folder of an output file, the
                // directory need not exist yet.
                if (v.empty())
                    return std::string("--data-dir needs a directory");
                opts.dataDir = v;
                return std::string();
            })
        ->default_str("$XDG_DATA_HOME/tenfold, else ~/.local/share/tenfold");
    d.Value("--export-save", "FILE", saves, "write a copy of the save to FILE, to move it to another machine",
            [](AppOptions& opts, const std::string& v)
            {
                std::string error = CheckOutputFile("--export-save", v);
                if (error.empty())
                    opts.exportSave = v;
                return error;
            });
    d.Value("--import-save", "FILE", saves, "replace the save with FILE, once it is checked in full",
            [](AppOptions& opts, const std::string& v)
            {
                // Whether the file exists or holds a save is not looked at during parsing.
                if (v.empty())
                    return std::string("--import-save needs a file");
                opts.importSave = v;
                return std::string();
            });
}

// Must run before Declare: CLI11 starts with a --help of its own, and declaring ours while that is
// there would throw for a duplicate name.
void Configure(CLI::App& app)
{
    app.set_help_flag(); // --help is an option like the others, answered by main
    app.allow_extras();  // so an unknown word is named in our own words
    app.formatter(std::make_shared<HelpFormatter>());
    // Acts on the formatter installed just above; set earlier, the width would go to the one being
    // replaced.
    app.get_formatter()->column_width(34);
}

} // namespace

// A non-empty error means failure. The options may then be partly filled, as checks that ran
// before the failing one have already stored their values.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args)
{
    Result result;
    CLI::App app("Tenfold, an idle game", "tenfold");
    Configure(app);
    Declare(app, result.options);

    // CLI11 reads "--flag=value" as a value for the flag; here a flag takes none.
    for (const std::string& arg : args)
    {
        const std::size_t eq = arg.find('=');
        if (!arg.starts_with("--") || eq == std::string::npos)
            continue;
        // "--headless=1" is cut to "--headless", found to take no values and refused. "--seed=5"
        // goes on to the parser, and an unknown name gives null here and is reported after
        // parsing.
        const CLI::Option* option = app.get_option_no_throw(arg.substr(0, eq));
        if (option && option->get_expected_max() == 0)
        {
            result.error = arg.substr(0, eq) + " takes no value";
            return result;
        }
    }

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    // ArgumentMismatch derives from CLI::Error, so its handler has to stay first or the general
    // one would take it.
    try
    {
        app.parse(reversed);
    }
    catch (const CLI::ArgumentMismatch& e)
    {
        // "--seed: 1 required N missing" names the option first.
        const std::string what = e.what();
        const std::size_t colon = what.find(':');
        // Only a missing value is reworded; other mismatches keep the text of CLI11.
        result.error = what.ends_with(" missing") && colon != std::string::npos
                           ? what.substr(0, colon) + " needs a value"
                           : what;
        return result;
    }
    catch (const CLI::Error& e)
    {
        // Complaints from the checks arrive here word for word.
        result.error = e.what();
        return result;
    }
    // Reached only when every check has passed, so a bad value is reported ahead of an unknown
    // word. Of several unknown words only the first is named.
    if (const std::vector<std::string> unknown = app.remaining(); !unknown.empty())
        result.error = "unknown option '" + unknown.front() + "'";
    return result;
}

CommandLine::Result CommandLine::Parse(int argc, char** argv)
{
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

std::string CommandLine::Usage()
{
    // The declarations need fields to bind to; nothing is parsed, so these keep their initial
    // values.
    AppOptions unused;
    CLI::App app("Tenfold, an idle game", "tenfold");
    Configure(app);
    Declare(app, unused);
    return app.help();
}
