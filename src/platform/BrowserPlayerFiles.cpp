#include "platform/BrowserPlayerFiles.h"

#ifdef __EMSCRIPTEN__
#include "engine/Log.h"
#include "platform/OverlayCanvas.h"

#include <emscripten.h>

// The page's side (web/tenfold.js); a page without it offers and picks nothing.
EM_JS(int, tenfold_page_offer, (const char* file, const char* name),
      { return Module.tenfoldOffer && Module.tenfoldOffer(UTF8ToString(file), UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, tenfold_page_pick, (const char* target), {
    if (Module.tenfoldPick)
        Module.tenfoldPick(UTF8ToString(target));
});

namespace platform
{

namespace
{

// The files service whose picker is open: the page's call back goes to it.
std::weak_ptr<BrowserPlayerFiles> s_picking;

} // namespace

bool BrowserPlayerFiles::Offer(const std::filesystem::path& file, const std::string& name)
{
    const bool offered = tenfold_page_offer(file.c_str(), name.c_str()) != 0;
    if (!offered)
        engine::Log::Warning("the page could not offer {} as a download", file.string());
    return offered;
}

void BrowserPlayerFiles::Pick(const std::filesystem::path& target, Picked picked)
{
    m_picked = std::move(picked);
    m_delivered.reset();
    s_picking = weak_from_this();
    tenfold_page_pick(target.c_str());
}

void BrowserPlayerFiles::Delivered(std::string name)
{
    m_delivered = std::move(name);
    OverlayCanvas::Get().Attach(weak_from_this());
}

void BrowserPlayerFiles::Tick(float)
{
    if (!m_delivered || !m_picked)
        return;
    const std::string name = std::move(*m_delivered);
    m_delivered.reset();
    m_picked(name);
}

// Called by the page once the file the player picked is written where Pick asked.
extern "C" EMSCRIPTEN_KEEPALIVE void tenfold_file_picked(const char* name)
{
    if (auto files = s_picking.lock())
        files->Delivered(name ? name : "");
}

} // namespace platform
#endif
