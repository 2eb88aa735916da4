#include "platform/ServiceSettings.h"

#include "engine/Log.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
    json doc;
    try
    {
        doc = json::parse(text);
    }
    catch (const json::parse_error& e)
    {
        // Only the position: the parser's message may quote a piece of the file, keys included.
        std::string line = fileLabel + ": not valid JSON (at byte " + std::to_string(e.byte) +
                           "); every service setting keeps its default";
        engine::Log::Error(std::string_view(line));
        if (problems)
            problems->push_back(line);
        return s;
    }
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
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << DefaultFileText();
        out.close();
        if (!out)
        {
            engine::Log::Warning("{}: cannot be written; the services run on their defaults", file.string());
            return Defaults();
        }
        // The file will hold the keys once they are set: the owner alone may read it.
        std::filesystem::permissions(file,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
        engine::Log::Info("{}: written with the default service settings", file.string());
        return Defaults();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        engine::Log::Error("{}: cannot be read; every service setting keeps its default", file.string());
        return Defaults();
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(file.string(), text.str());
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
