#include "platform/ServiceSettings.h"

#include "engine/Log.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

using nlohmann::json;

namespace
{

// Every read is typed; a value of the wrong type or out of range is reported by name (never by value,
// as the keys must not reach the log) and the default stays.
class Reader
{
public:
    Reader(std::string fileLabel, std::vector<std::string>* problems)
        : m_file(std::move(fileLabel)), m_problems(problems)
    {
    }

    void Problem(const std::string& setting, const std::string& what)
    {
        std::string line = m_file + ": \"" + setting + "\" " + what;
        engine::Log::Warning(std::string_view(line));
        if (m_problems)
            m_problems->push_back(std::move(line));
    }

    static const json* Find(const json& section, const char* key)
    {
        auto it = section.find(key);
        return it == section.end() ? nullptr : &*it;
    }

    void Bool(const json& section, const std::string& sectionName, const char* key, bool& out)
    {
        const json* v = Find(section, key);
        if (!v)
            return;
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Problem(sectionName + "." + key,
                    std::string("must be true or false; using ") + (out ? "true" : "false"));
    }

    void Seconds(const json& section, const std::string& sectionName, const char* key, float& out)
    {
        const json* v = Find(section, key);
        if (!v)
            return;
        if (v->is_number() && v->get<double>() > 0.0 && v->get<double>() <= 600.0)
            out = v->get<float>();
        else
            Problem(sectionName + "." + key, "must be a number of seconds above 0 and at most 600; using " +
                                                 std::to_string(static_cast<int>(out)));
    }

    // A key that is not a string reads as none; whether its form is right is the gate's check, so a
    // wrong key gives exactly one warning.
    void Key(const json& section, const char* key, std::string& out)
    {
        const json* v = Find(section, key);
        if (!v)
            return;
        out = v->is_string() ? v->get<std::string>() : std::string();
    }

    void Currency(const json& section, std::string& out)
    {
        const json* v = Find(section, "currency");
        if (!v)
            return;
        bool ok = v->is_string() && v->get<std::string>().size() == 3;
        if (ok)
            for (char c : v->get<std::string>())
                ok = ok && std::isupper(static_cast<unsigned char>(c));
        if (ok)
            out = v->get<std::string>();
        else
            Problem("store.currency", "must be a three-letter currency code such as \"USD\"; using " + out);
    }

    void Prices(const json& section, std::map<std::string, double>& out)
    {
        const json* v = Find(section, "prices");
        if (!v)
            return;
        if (!v->is_object())
        {
            Problem("store.prices", "must map product names to prices; using the list prices");
            return;
        }
        for (const auto& [name, price] : v->items())
        {
            if (!out.contains(name))
            {
                Problem("store.prices." + name, "is not a product of the store; ignored");
                continue;
            }
            if (price.is_number() && std::isfinite(price.get<double>()) && price.get<double>() > 0.0)
                out[name] = price.get<double>();
            else
                Problem("store.prices." + name, "must be a price above 0; using the list price");
        }
    }

    const json* Section(const json& doc, const char* name)
    {
        auto it = doc.find(name);
        if (it == doc.end())
            return nullptr;
        if (!it->is_object())
        {
            Problem(name, "must be an object of settings; using its defaults");
            return nullptr;
        }
        return &*it;
    }

private:
    std::string m_file;
    std::vector<std::string>* m_problems;
};

// The DOM builder, told which error stopped it. A number beyond a double (1e309) is an error of the
// parser, not of the syntax; the reader would rather see it as a bad value of its setting.
class OverflowAwareBuilder : public nlohmann::detail::json_sax_dom_parser<json>
{
public:
    explicit OverflowAwareBuilder(json& root) : json_sax_dom_parser(root, false) {}

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex)
    {
        m_position = position;
        m_tokenSize = lastToken.size();
        m_numberOverflow = ex.id == NUMBER_OVERFLOW_ID;
        return json_sax_dom_parser::parse_error(position, lastToken, ex);
    }

    static constexpr int NUMBER_OVERFLOW_ID = 406; // nlohmann's out_of_range.406

    std::size_t m_position = 0;
    std::size_t m_tokenSize = 0;
    bool m_numberOverflow = false;
};

// Parses the settings; each number that does not fit a double is read as null, so the typed reads report
// its setting and keep that default while every other value is still read. Null when the text is not JSON
// (errorByte then says where).
std::optional<json> ParseKeepingGoodValues(std::string text, std::size_t& errorByte)
{
    // Each pass mends one number; a file made of nothing but huge numbers is given up on after a few.
    constexpr int MAX_MENDED_NUMBERS = 16;
    for (int pass = 0; pass <= MAX_MENDED_NUMBERS; ++pass)
    {
        json doc;
        OverflowAwareBuilder builder(doc);
        if (json::sax_parse(text, &builder))
            return doc;
        errorByte = builder.m_position;
        if (!builder.m_numberOverflow || builder.m_tokenSize > builder.m_position)
            return std::nullopt;
        text.replace(builder.m_position - builder.m_tokenSize, builder.m_tokenSize, "null");
    }
    return std::nullopt;
}

json ToJson(const ServiceSettings& s)
{
    json prices = json::object();
    for (const auto& [name, price] : s.store.prices)
        prices[name] = price;
    return json{
        {"ads",
         {{"appKey", s.adAppKey},
          {"simulate", s.simulateAds},
          {"rewardedReady", s.ads.rewardedReady},
          {"rewardedShowFails", s.ads.rewardedShowFails},
          {"videoSeconds", s.ads.videoSeconds},
          {"interstitialLoadFails", s.ads.interstitialLoadFails},
          {"bannerLoadFails", s.ads.bannerLoadFails}}},
        {"attribution", {{"devKey", s.attributionDevKey}, {"debug", s.attributionDebug}}},
        {"store",
         {{"ready", s.store.ready},
          {"purchaseFails", s.store.purchaseFails},
          {"currency", s.store.currency},
          {"prices", prices}}},
    };
}

} // namespace

ServiceSettings ServiceSettings::Defaults()
{
    ServiceSettings s;
    s.store.prices = {{"diamond1", 0.99},  {"diamond2", 2.99},  {"diamond3", 5.99},
                      {"diamond4", 11.99}, {"diamond5", 24.99}, {"diamond6", 39.99}};
    return s;
}

std::string ServiceSettings::DefaultFileText()
{
    return ToJson(Defaults()).dump(2) + "\n";
}

ServiceSettings ServiceSettings::FromText(const std::string& fileLabel, const std::string& text,
                                          std::vector<std::string>* problems)
{
    ServiceSettings s = Defaults();
    Reader r(fileLabel, problems);
    std::size_t errorByte = 0;
    std::optional<json> parsed = ParseKeepingGoodValues(text, errorByte);
    if (!parsed)
    {
        // Only the position: the parser's message may quote a piece of the file, keys included.
        std::string line = fileLabel + ": not valid JSON (at byte " + std::to_string(errorByte) +
                           "); every service setting keeps its default";
        engine::Log::Error(std::string_view(line));
        if (problems)
            problems->push_back(line);
        return s;
    }
    const json& doc = *parsed;
    if (!doc.is_object())
    {
        r.Problem("(file)", "must hold one object of settings; every setting keeps its default");
        return s;
    }
    if (const json* ads = r.Section(doc, "ads"))
    {
        r.Key(*ads, "appKey", s.adAppKey);
        r.Bool(*ads, "ads", "simulate", s.simulateAds);
        r.Bool(*ads, "ads", "rewardedReady", s.ads.rewardedReady);
        r.Bool(*ads, "ads", "rewardedShowFails", s.ads.rewardedShowFails);
        r.Seconds(*ads, "ads", "videoSeconds", s.ads.videoSeconds);
        r.Bool(*ads, "ads", "interstitialLoadFails", s.ads.interstitialLoadFails);
        r.Bool(*ads, "ads", "bannerLoadFails", s.ads.bannerLoadFails);
    }
    if (const json* attribution = r.Section(doc, "attribution"))
    {
        r.Key(*attribution, "devKey", s.attributionDevKey);
        r.Bool(*attribution, "attribution", "debug", s.attributionDebug);
    }
    if (const json* store = r.Section(doc, "store"))
    {
        r.Bool(*store, "store", "ready", s.store.ready);
        r.Bool(*store, "store", "purchaseFails", s.store.purchaseFails);
        r.Currency(*store, s.store.currency);
        r.Prices(*store, s.store.prices);
    }
    return s;
}

ServiceSettings ServiceSettings::LoadOrCreate(const std::filesystem::path& dir)
{
    const std::filesystem::path file = dir / FILE_NAME;
    // Non-blocking, so a pipe put in the file's place cannot hang the start; no controlling terminal.
    // Never through a symbolic link: its target would be read and narrowed to 600.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return CreateDefaultFile(file);
    if (fd < 0 && errno == ELOOP)
    {
        engine::Log::Error("{}: is a symbolic link, which is not followed; every service setting keeps its "
                           "default",
                           file.string());
        return Defaults();
    }
    if (fd < 0)
    {
        engine::Log::Error("{}: cannot be read ({}); every service setting keeps its default", file.string(),
                           std::strerror(errno));
        return Defaults();
    }
    std::string text;
    const std::string fault = ReadSettingsFile(fd, file, text);
    ::close(fd);
    if (!fault.empty())
    {
        engine::Log::Error("{}: {}; every service setting keeps its default", file.string(), fault);
        return Defaults();
    }
    return FromText(file.string(), text);
}

ServiceSettings ServiceSettings::CreateDefaultFile(const std::filesystem::path& file)
{
    // Created readable by the owner alone from the start: the file will hold the keys once they are set.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const std::string text = DefaultFileText();
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < text.size();)
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    if (fd >= 0)
        written = (::close(fd) == 0) && written;
    if (!written)
    {
        engine::Log::Warning("{}: cannot be written; the services run on their defaults", file.string());
        return Defaults();
    }
    engine::Log::Info("{}: written with the default service settings", file.string());
    return Defaults();
}

std::string ServiceSettings::ReadSettingsFile(int fd, const std::filesystem::path& file, std::string& text)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (!S_ISREG(st.st_mode))
        return "is not a regular file";
    if (st.st_size > static_cast<off_t>(MAX_FILE_BYTES))
        return "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    {
        // The keys are secrets: others must not read them. Tightened rather than refused, so a file that a
        // copy or an editor widened keeps working.
        if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0)
            engine::Log::Warning("{}: was readable by others; its permissions are now 600", file.string());
        else
            engine::Log::Warning("{}: is readable by others and cannot be changed ({}); make it 600",
                                 file.string(), std::strerror(errno));
    }
    // Read one byte past the limit, so a file that grew since the check is caught too.
    text.resize(MAX_FILE_BYTES + 1);
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::string("cannot be read (") + std::strerror(errno) + ")";
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (done > MAX_FILE_BYTES)
        return "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    text.resize(done);
    return {};
}

bool ServiceSettings::IsValidAdAppKey(std::string_view key)
{
    if (key.size() != 8)
        return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool ServiceSettings::IsValidDeveloperKey(std::string_view key)
{
    if (key.size() != 22)
        return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace platform
