#pragma once
// The progression screens reached through the real main screen as a player would: paths of the
// sponsors (investments), showdowns (battle) and Grand Tour (prestige) panels, and the steps that open
// them.

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/GameObject.h"
#include "features/jitian/JitianManager.h"
#include "ui/common/TipInfoView.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

inline const std::string INVEST = "InvestView/Panel/";
inline const std::string BATTLE = "BattleView/Panel/";
inline const std::string TOUR = "JitianView/Panel/";
inline const std::string CONFIRM = "JitianConfirmView/Panel/";

class ProgressPanelsFixture : public MainScreenFixture
{
protected:
    static MainManager& Wallet() { return MainManager::Instance(); }
    static JitianManager& Tour() { return JitianManager::Instance(); }
    static void SetGold(const BigNumber& gold)
    {
        Wallet().ReduceGold(Wallet().GetGold());
        Wallet().AddGold(gold);
    }
    static std::string Row(int i) { return INVEST + "List/Content/Item" + std::to_string(i) + "/"; }
    static std::string BattleRow(int i) { return BATTLE + "List/Content/Item" + std::to_string(i) + "/"; }
    static std::string TipText()
    {
        TipInfoView* tip = TipInfoView::GetInstance();
        return tip && tip->Owner().ActiveInHierarchy() ? tip->m_infoText->Text() : "";
    }
    // A run worth a tour: lifetime gold of 3 × 10^30 inside a bracket, gold to spend, role 1 at 60.
    static void SeedTourRun()
    {
        SaveDataTools::SetBigNumber("save_key_total_gold", BigNumber(3.0, 10));
        SaveDataTools::SetBigNumber("save_key_gold", BigNumber(1.0, 10));
        SaveDataTools::SetInt("role_1", 60);
        SaveDataTools::SetInt("role_2", 12);
    }
    // The game with its role panels started (they start in the frame after the main screen's).
    void Start()
    {
        StartGame();
        EngineFrame(FRAME);
    }
    void OpenBattles()
    {
        ASSERT_TRUE(Click("MainView/BottomBar/Buttons/BattleBtn"));
        // The tabs and rows start in the panel's first frame.
        EngineFrame(FRAME);
    }
    void OpenTour()
    {
        ASSERT_TRUE(Click("MainView/BottomBar/Buttons/JitianBtn"));
        ASSERT_TRUE(Visible("JitianView"));
    }
};
