#pragma once
// The tap bonus: a button that comes up on the main screen every 60 to 75 seconds of play and stays
// 16.1 seconds. A tap rolls a drop (9999 for the first 29 taps of the day, 9998 after), grants it and
// shows it in the reward dialog with its ad-double offer. At most 200 taps a day; the count is saved
// under "qteCount" on every tap and cleared by GE_NEW_DAY, so a restart keeps both the cap and the
// switch of drops. The day of the last clear is saved ("qte_reset_date"): a GE_NEW_DAY on that day or an
// earlier one (a clock moved back and forth over New Year) clears nothing.

#include "core/DailyReset.h"
#include "core/IEventReceiver.h"
#include "core/IUpdator.h"
#include "core/Singleton.h"
#include "features/items/Item.h"

#include <cstdint>
#include <functional>
#include <optional>

class QteManager : public Singleton<QteManager>, public IUpdator, public IEventReceiver
{
    friend class Singleton<QteManager>;

public:
    static constexpr const char* SAVE_KEY_QTE_COUNT = "qteCount";
    static constexpr const char* SAVE_KEY_RESET_DATE = "qte_reset_date";
    static constexpr const char* AD_NAME_QTE = "qte";
    static constexpr float SHOW_TIME_MIN = 60.0f;
    static constexpr float SHOW_TIME_MAX = 75.0f;
    static constexpr float SHOWN_SECONDS = 16.1f;
    static constexpr std::int32_t MAX_COUNT = 200;
    // Taps below this count (after counting the tap) roll the first drop.
    static constexpr std::int32_t SWITCH_COUNT = 30;
    static constexpr std::int32_t DROP_FIRST = 9999;
    static constexpr std::int32_t DROP_LATER = 9998;

    // Rolls a drop id; nothing for an empty roll.
    using DropSource = std::function<std::optional<Item>(std::int32_t dropId)>;

    ~QteManager() override;

    // Registers for GE_NEW_DAY (before the wallet), reads the count and the day of its last clear, draws
    // the first wait. The
    // composition adds it to the tick driver and installs the drop source first.
    void Init();
    void SetDropSource(DropSource source) { m_dropSource = std::move(source); }

    // A negative or broken frame time counts as none.
    void UpdateByTime(float time) override;
    void OnEvent(GameEvent& e) override;
    void Reset();
    void Show();
    void Hide();
    // Counts the tap, rolls and grants the drop, hides the button and opens the reward dialog. An empty
    // roll grants nothing and opens nothing, but the tap counts. A tap while hidden does nothing.
    std::optional<Item> Claim();
    void SetShowTime();

    bool IsShow() const { return m_isShow; }
    std::int32_t GetCount() const { return m_count; }
    float GetShowTime() const { return m_showTime; }
    float GetUpdateTime() const { return m_updateTime; }
    const std::optional<Item>& GetReward() const { return m_reward; }

private:
    QteManager() = default;

    float m_showTime = SHOW_TIME_MIN;
    float m_updateTime = 0.0f;
    std::int32_t m_count = 0;
    bool m_isShow = false;
    DailyReset m_reset{SAVE_KEY_RESET_DATE};
    std::optional<Item> m_reward;
    DropSource m_dropSource;
    bool m_registered = false;
};
