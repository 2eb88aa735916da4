#pragma once
// The daily sign-in: once per calendar day a rewarded video pays a random number of diamonds. The state
// is the saved flag "hasSigned", cleared by GE_NEW_DAY, and the day it was last cleared on
// ("sign_reset_date"): a restart on the same day keeps the flag, and so does a GE_NEW_DAY on that day or
// an earlier one (a clock moved back and forth over New Year).

#include "core/DailyReset.h"
#include "core/IEventReceiver.h"
#include "core/Singleton.h"

#include <cstdint>

class SignManager : public Singleton<SignManager>, public IEventReceiver
{
    friend class Singleton<SignManager>;

public:
    static constexpr const char* SAVE_KEY_HAS_SIGNED = "hasSigned";
    static constexpr const char* SAVE_KEY_RESET_DATE = "sign_reset_date";
    static constexpr const char* AD_NAME_SIGN = "sign";
    // The announced range; the roll is MIN_DIAMOND..MAX_DIAMOND - 1.
    static constexpr std::int32_t MIN_DIAMOND = 50;
    static constexpr std::int32_t MAX_DIAMOND = 200;

    ~SignManager() override;

    // Reads the day of the last reset and registers for GE_NEW_DAY; before the wallet, which may send it
    // from its own Init.
    void Init();
    void OnEvent(GameEvent& e) override;

    bool HasSigned() const;
    // Writes the flag and sends GE_SIGN_CHANGED, only when it changes.
    void ChangeSign(bool val);
    // Today's diamonds, shown in the reward dialog; false (nothing paid) when today is already signed.
    bool Sign();

private:
    SignManager() = default;
    DailyReset m_reset{SAVE_KEY_RESET_DATE};
    bool m_registered = false;
};
