#pragma once
// The attribution service's callback receiver: the persistent object the service answers to, created
// by the game under CALLBACK_OBJECT_NAME before the service starts. The answers (how the install came
// about) are only logged; the game reads none of them.

#include "engine/Component.h"

#include <string>

namespace platform
{

class AttributionCallbackReceiver : public engine::CloneableComponent<AttributionCallbackReceiver>
{
public:
    static constexpr const char* CALLBACK_OBJECT_NAME = "AttributionCallbacks";

    void OnConversionDataSuccess(const std::string& installSource);
    void OnConversionDataFail(const std::string& error);

    int AnswersReceived() const { return m_answers; }

private:
    int m_answers = 0;
};

} // namespace platform
