#pragma once
// The 19 config tables by name, each a ConfigTable over the views flatc generates from its schema.

#include "battle_data_generated.h"
#include "cost_index_data_generated.h"
#include "data/tables/ConfigTable.h"
#include "drop_data_generated.h"
#include "income_index_data_generated.h"
#include "invest_data_generated.h"
#include "item_data_generated.h"
#include "language_data_generated.h"
#include "luckdraw_data_generated.h"
#include "rankinglist_data_generated.h"
#include "reborn_data_generated.h"
#include "role_base_data_generated.h"
#include "role_costlevelup_data_generated.h"
#include "role_incomelevelup_data_generated.h"
#include "role_unlock_data_generated.h"
#include "starindex_data_generated.h"
#include "starupgrade_data_generated.h"
#include "task_data_generated.h"
#include "title_data_generated.h"
#include "unit_data_generated.h"

using RoleBaseDataTable = ConfigTable<dataconfig::ROLE_BASE_DATA_ARRAY>;
using RoleCostLevelUpDataTable = ConfigTable<dataconfig::ROLE_COSTLEVELUP_DATA_ARRAY>;
using RoleIncomeLevelUpDataTable = ConfigTable<dataconfig::ROLE_INCOMELEVELUP_DATA_ARRAY>;
using BattleDataTable = ConfigTable<dataconfig::BATTLE_DATA_ARRAY>;
using LanguageDataTable = ConfigTable<dataconfig::LANGUAGE_DATA_ARRAY>;
using InvestDataTable = ConfigTable<dataconfig::INVEST_DATA_ARRAY>;
using RoleUnlockDataTable = ConfigTable<dataconfig::ROLE_UNLOCK_DATA_ARRAY>;
using RebornDataTable = ConfigTable<dataconfig::REBORN_DATA_ARRAY>;
using IncomeIndexDataTable = ConfigTable<dataconfig::INCOME_INDEX_DATA_ARRAY>;
using CostIndexDataTable = ConfigTable<dataconfig::COST_INDEX_DATA_ARRAY>;
using UnitDataTable = ConfigTable<dataconfig::UNIT_DATA_ARRAY>;
using DropDataTable = ConfigTable<dataconfig::DROP_DATA_ARRAY>;
using ItemDataTable = ConfigTable<dataconfig::ITEM_DATA_ARRAY>;
using LuckDrawDataTable = ConfigTable<dataconfig::LUCKDRAW_DATA_ARRAY>;
using RankingListDataTable = ConfigTable<dataconfig::RANKINGLIST_DATA_ARRAY>;
using StarIndexDataTable = ConfigTable<dataconfig::STARINDEX_DATA_ARRAY>;
using StarUpgradeDataTable = ConfigTable<dataconfig::STARUPGRADE_DATA_ARRAY>;
using TitleDataTable = ConfigTable<dataconfig::TITLE_DATA_ARRAY>;
using TaskDataTable = ConfigTable<dataconfig::TASK_DATA_ARRAY>;
