#pragma once
// Process-wide access to the outside services and their settings. Each service defaults to the local
// one of this build, made from the settings on first use; the program sets the settings read from the
// data directory before the boot scene starts them, and tests put in their own services.

#include "platform/IAdService.h"
#include "platform/IAppEventService.h"
#include "platform/IAttributionService.h"
#include "platform/IPlayerFiles.h"
#include "platform/IStoreService.h"
#include "platform/ServiceSettings.h"

#include <memory>

namespace platform
{

class Services
{
public:
    static const ServiceSettings& Settings();
    // Set before the first service is used: the local services take their switches from here.
    static void SetSettings(ServiceSettings settings);

    static IAdService& Ads();
    static std::shared_ptr<IAdService> AdsPtr();
    static void SetAds(std::shared_ptr<IAdService> ads);

    static IAttributionService& Attribution();
    static void SetAttribution(std::shared_ptr<IAttributionService> attribution);

    static IAppEventService& AppEvents();
    static void SetAppEvents(std::shared_ptr<IAppEventService> appEvents);

    static IStoreService& Store();
    static std::shared_ptr<IStoreService> StorePtr();
    static void SetStore(std::shared_ptr<IStoreService> store);

    // The desktop's typed paths; in the browser build, downloads and the page's file picker.
    static IPlayerFiles& PlayerFiles();
    static void SetPlayerFiles(std::shared_ptr<IPlayerFiles> playerFiles);

    // Default settings and no service made yet.
    static void ResetForTests();
};

} // namespace platform
