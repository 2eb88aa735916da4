#include "ui/main/InfoView.h"

#include "core/BigNumber.h"
#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/jitian/JitianManager.h"

#include <string>

void InfoView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
}

void InfoView::SetActive(bool val)
{
    if (val)
        UiUpdate();
    Owner().SetActive(val);
}

void InfoView::UiUpdate()
{
    MainManager& wallet = MainManager::Instance();
    m_totalGoldText->SetText(wallet.GetTotalGold().ToString());
    m_jitianCountText->SetText(std::to_string(JitianManager::Instance().GetJitianCount()));
    m_adCountText->SetText(wallet.GetIncomePerSecond().ToString());
}
