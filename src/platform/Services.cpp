/*
 * Keeps one process-wide set of outside services, each built as its local implementation when
 * first asked for unless a setter has supplied another. The ad service and the store receive their
 * settings at that moment, so settings must be in place before either is first used. A reset
 * registered during static initialization returns everything to the starting state.
 */
#include "platform/Services.h"

#include "engine/StaticResets.h"
#include "platform/BrowserPlayerFiles.h"
#include "platform/LocalAdService.h"
#include "platform/LocalAppEventService.h"
#include "platform/LocalAttributionService.h"
#include "platform/LocalStoreService.h"

namespace platform
{

namespace
{

struct State
{
    ServiceSettings settings = ServiceSettings::Defaults();
    std::shared_ptr<IAdService> ads;
    std::shared_ptr<IAttributionService> attribution;
    std::shared_ptr<IAppEventService> appEvents;
    std::shared_ptr<IStoreService> store;
    std::shared_ptr<IPlayerFiles> playerFiles;
};

State& S()
{
    // Built on the first call, so static initializers in other source files can use it whatever
    // their order.
    static State state;
    return state;
}

} // namespace

const ServiceSettings& Services::Settings()
{
    return S().settings;
}

void Services::SetSettings(ServiceSettings settings)
{
    // An ad service or store already built keeps the copy it was constructed with.
    S().settings = std::move(settings);
}

std::shared_ptr<IAdService> Services::AdsPtr()
{
    if (!S().ads)
        S().ads = std::make_shared<LocalAdService>(S().settings.ads);
    return S().ads;
}

IAdService& Services::Ads()
{
    // The reference owns nothing: after a replacement or reset it dangles unless a shared_ptr from
    // AdsPtr still holds the service.
    return *AdsPtr();
}

void Services::SetAds(std::shared_ptr<IAdService> ads)
{
    // Passing null makes the next AdsPtr call build a local service from the current settings.
    S().ads = std::move(ads);
}

IAttributionService& Services::Attribution()
{
    if (!S().attribution)
        S().attribution = std::make_shared<LocalAttributionService>();
    return *S().attribution;
}

void Services::SetAttribution(std::shared_ptr<IAttributionService> attribution)
{
    S().attribution = std::move(attribution);
}

IAppEventService& Services::AppEvents()
{
    if (!S().appEvents)
        S().appEvents = std::make_shared<LocalAppEventService>();
    return *S().appEvents;
}

void Services::SetAppEvents(std::shared_ptr<IAppEventService> appEvents)
{
    S().appEvents = std::move(appEvents);
}

std::shared_ptr<IStoreService> Services::StorePtr()
{
    if (!S().store)
        S().store = std::make_shared<LocalStoreService>(S().settings.store);
    return S().store;
}

IStoreService& Services::Store()
{
    return *StorePtr();
}

void Services::SetStore(std::shared_ptr<IStoreService> store)
{
    S().store = std::move(store);
}

IPlayerFiles& Services::PlayerFiles()
{
    if (!S().playerFiles)
    {
#ifdef __EMSCRIPTEN__
        S().playerFiles = std::make_shared<BrowserPlayerFiles>();
#else
        S().playerFiles = std::make_shared<TypedPlayerFiles>();
#endif
    }
    return *S().playerFiles;
}

void Services::SetPlayerFiles(std::shared_ptr<IPlayerFiles> playerFiles)
{
    S().playerFiles = std::move(playerFiles);
}

namespace
{

[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { Services::ResetForTests(); });

} // namespace

void Services::ResetForTests()
{
    // Drops this holder's references; services owned elsewhere live on.
    S() = State();
}

} // namespace platform
