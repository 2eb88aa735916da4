/*
 * Raises the title when lifetime gold passes the cached threshold, reached from the timer and from
 * gold events alike. Each gain pays, saves and then sends GE_GOLD_REWARDED, which comes back
 * through OnEvent into a nested TryLevelUp. The nested calls share m_chain, and the outermost one
 * turns it into a single dialog. SetNextTitleData must follow every change of m_title, because
 * threshold and award come from the row it caches.
 */
#include "features/titles/TitleManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "services/AnalyticsManager.h"
#include "title_data_generated.h"

#include <limits>
#include <string>

TitleManager::~TitleManager()
{
    if (m_registered && EventManager::Exists())
        EventManager::GetInstance().UnRegisterEventReceiver(this, GE_GOLD_REWARDED);
}

void TitleManager::Init()
{
    // The next title's id is m_title + 1, so the largest int is no title.
    m_title = SaveDataTools::GetInt(SAVE_KEY_TITLE, 1, 1, std::numeric_limits<std::int32_t>::max() - 1);
    SetNextTitleData();
    // The receiver stays registered after the last title is gained; TryLevelUp then returns at its
    // first test.
    if (HasNext() && !m_registered)
    {
        EventManager::GetInstance().RegisterEventReceiver(this, GE_GOLD_REWARDED);
        m_registered = true;
    }
}

void TitleManager::SetNextTitleData()
{
    // Row and threshold change together, so HasNext and GetNextGold agree.
    m_nextTitleData = GameDataManager::GetInstance().GetTitleDataById(m_title + 1);
    if (m_nextTitleData)
        m_nextGoldCache =
            BigNumber::GetBigNumber(static_cast<float>(m_nextTitleData->Need()), m_nextTitleData->ZeroNum());
    else
        m_nextGoldCache.reset();
}

void TitleManager::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_GOLD_REWARDED)
        TryLevelUp();
}

void TitleManager::UpdateByTime(float time)
{
    m_updateTime += time;
    if (m_updateTime > CHECK_TIME)
    {
        m_updateTime = 0.0f;
        TryLevelUp();
    }
}

void TitleManager::TryLevelUp()
{
    if (!m_nextTitleData || !m_nextGoldCache)
        return;
    MainManager& wallet = MainManager::Instance();
    if (!wallet.GetTotalGold().IsBiggerThan(*m_nextGoldCache))
        return;

    // The outermost gain of a chain shows the one dialog, after the nested gains.
    const bool outermost = !m_chain;
    if (outermost)
        m_chain = Chain{m_title + 1, BigNumber(), 0};

    // Award is in minutes: 5 at an income of 200 per second pays 200 × 300 = 60000 gold.
    m_rewardGold = wallet.GetIncomePerSecond() * (static_cast<double>(m_nextTitleData->Award()) * 60.0);
    wallet.AddGold(m_rewardGold);
    m_rewardDiamond = m_nextTitleData->Diamond();
    wallet.ChangeDiamond(m_rewardDiamond);
    m_chain->gold = m_chain->gold + m_rewardGold;
    m_chain->diamond += m_rewardDiamond;
    // Title and next row must move on before the events below. With the old row still cached, the
    // nested call would find the same threshold passed and pay the same title again.
    m_title += 1;
    AnalyticsManager::LogEvent(ANALYTICS_PREFIX + std::to_string(m_title));
    SaveDataTools::SetInt(SAVE_KEY_TITLE, m_title);
    SetNextTitleData();
    EventManager::GetInstance().SendEvent(GE_TITLE_CHANGED);
    // Reaches this manager again: a further title already due is gained inside this send.
    EventManager::GetInstance().SendEvent(GE_GOLD_REWARDED);

    if (!outermost)
        return;
    // Copied and cleared before the dialog, so a later gain starts a new chain.
    const Chain chain = *m_chain;
    m_chain.reset();
    DialogGate::Reward reward;
    const std::string last = Language::GetContent("Title" + std::to_string(m_title));
    reward.info =
        chain.firstTitle == m_title
            ? Language::GetContent("titleReached", {last})
            : Language::GetContent("titleReachedMany",
                                   {Language::GetContent("Title" + std::to_string(chain.firstTitle)), last,
                                    m_title - chain.firstTitle + 1});
    reward.canAdDouble = true;
    reward.adPlace = AD_PLACE;
    reward.gold = chain.gold;
    reward.diamond = chain.diamond;
    // The nested gains have overwritten these members, so they hold the highest title's reward:
    // gains of 100 and 300 gold show 400 and offer 300 for the video.
    reward.adGold = m_rewardGold;
    reward.adDiamond = m_rewardDiamond;
    DialogGate::ShowReward(reward);
}
