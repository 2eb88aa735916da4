// The settings reader: the input is the text of settings.json. Whatever it holds, every value read must
// be one the services can use; one outside its range aborts. Seeds: the file a first start writes, and
// one with every setting given.

#include "FuzzSupport.h"
#include "platform/ServiceSettings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "settings reader let through %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> problems;
    const platform::ServiceSettings s =
        platform::ServiceSettings::FromText("settings.json", fuzz::AsText(data, size), &problems);
    Require(s.ads.videoSeconds > 0.0f && s.ads.videoSeconds <= 600.0f, "a video length outside (0, 600]");
    Require(s.store.currency.size() == 3, "a currency that is not three letters");
    for (const auto& [name, price] : s.store.prices)
        Require(std::isfinite(price) && price > 0.0, "a price that is not a finite amount above 0");
    Require(s.store.prices.size() == platform::ServiceSettings::Defaults().store.prices.size(),
            "a product the store does not sell");
    return 0;
}
