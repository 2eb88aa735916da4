/*
 * Counts each answer, success or failure alike, and logs it, a failure as a warning; the text
 * itself is not kept.
 */
#include "platform/AttributionCallbackReceiver.h"

#include "engine/Log.h"

namespace platform
{

void AttributionCallbackReceiver::OnConversionDataSuccess(const std::string& installSource)
{
    ++m_answers;
    engine::Log::Info("install attribution: {}", installSource);
}

void AttributionCallbackReceiver::OnConversionDataFail(const std::string& error)
{
    ++m_answers;
    engine::Log::Warning("install attribution failed: {}", error);
}

} // namespace platform
