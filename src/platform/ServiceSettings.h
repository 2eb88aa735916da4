#pragma once
// The outside services' settings, read from "settings.json" in the data directory (written with the
// defaults on the first start): the ad service's application key, the attribution service's developer
// key, the test switches of the local ad service and store, and the store's prices and currency.
//
// A broken file, or a single bad value, is logged with the file's name and the setting's name, and the
// default of that value is used; every other value is kept. The two keys are secrets of the published
// application: this class never writes them to the log, and the default file leaves them empty.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

struct AdTestSettings
{
    bool rewardedReady = true;      // a rewarded video is available whenever the service is started
    bool rewardedShowFails = false; // every rewarded video fails to show
    float videoSeconds = 5.0f;      // length of a rewarded video (and of an interstitial's countdown)
    bool interstitialLoadFails = false;
    bool bannerLoadFails = false;
};

struct StoreSettings
{
    bool ready = true;          // the store answers product look-ups
    bool purchaseFails = false; // a confirmed purchase is reported as failed (payment declined)
    std::string currency = "USD";
    // Price per product name, in `currency`.
    std::map<std::string, double> prices;
};

class ServiceSettings
{
public:
    static constexpr const char* FILE_NAME = "settings.json";
    // Setting names as they appear in the file and in log lines.
    static constexpr const char* AD_APP_KEY = "ads.appKey";
    static constexpr const char* ATTRIBUTION_DEV_KEY = "attribution.devKey";

    // Application key of the ad service: 8 hexadecimal characters. Empty: none set.
    std::string adAppKey;
    // Development aid: no ad service call at all, every advertisement is simulated at once.
    bool simulateAds = false;
    AdTestSettings ads;
    // Developer key of the attribution service: 22 letters and digits. Empty: none set.
    std::string attributionDevKey;
    // The attribution service's debug mode (its own log lines for every report).
    bool attributionDebug = true;
    StoreSettings store;

    // The values of a fresh file: no keys, every test switch off, the six products at their list prices.
    static ServiceSettings Defaults();

    // A settings file is a few hundred bytes; anything above this is not one.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    // Reads `dir`/settings.json. When the file is missing it is written with the defaults (readable by
    // the owner only) and the defaults are returned. Only a regular file of at most MAX_FILE_BYTES is
    // read (a pipe, a device or a huge file keeps every default); one readable by others is tightened
    // to 600. Problems go to the log, naming the file.
    static ServiceSettings LoadOrCreate(const std::filesystem::path& dir);
    // The same from text; `fileLabel` names it in the log. `problems` (if given) collects the lines.
    static ServiceSettings FromText(const std::string& fileLabel, const std::string& text,
                                    std::vector<std::string>* problems = nullptr);
    // The defaults as the file holds them.
    static std::string DefaultFileText();

    static bool IsValidAdAppKey(std::string_view key);
    static bool IsValidDeveloperKey(std::string_view key);

private:
    static ServiceSettings CreateDefaultFile(const std::filesystem::path& file);
    // The file's text from an open descriptor; empty when read, otherwise what is wrong with it.
    static std::string ReadSettingsFile(int fd, const std::filesystem::path& file, std::string& text);
};

} // namespace platform
