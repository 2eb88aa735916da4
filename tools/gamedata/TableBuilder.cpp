#include "TableBuilder.h"

#include "battle_data_generated.h"
#include "cost_index_data_generated.h"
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

#include <functional>
#include <map>

namespace
{
using namespace dataconfig;

template <typename RootT, typename ItemT>
std::vector<uint8_t> Pack(const SourceTable& table, const std::function<void(ItemT&, const SourceRow&)>& fill)
{
    RootT root;
    for (const SourceRow& row : table.GetRows())
    {
        auto item = std::make_unique<ItemT>();
        fill(*item, row);
        root.Items.push_back(std::move(item));
    }
    flatbuffers::FlatBufferBuilder builder;
    builder.ForceDefaults(true);
    builder.Finish(RootT::TableType::Pack(builder, &root));
    return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

template <typename Root>
bool VerifyRoot(const std::vector<uint8_t>& bytes)
{
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    return verifier.VerifyBuffer<Root>(nullptr);
}

int8_t I8(const SourceRow& r, size_t f) { return static_cast<int8_t>(r.values[f].integer); }
int16_t I16(const SourceRow& r, size_t f) { return static_cast<int16_t>(r.values[f].integer); }

using Builder = std::function<std::vector<uint8_t>(const SourceTable&)>;

// Field indices follow the field ids of each schema.
const std::map<std::string, Builder>& Builders()
{
    static const std::map<std::string, Builder> builders = {
        {"role_base_data",
         [](const SourceTable& t) {
             return Pack<ROLE_BASE_DATA_ARRAYT, ROLE_BASE_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.GetMoneyTime = r.Float(1);
                 o.ResourceName = r.Text(2);
             });
         }},
        {"role_costlevelup_data",
         [](const SourceTable& t) {
             return Pack<ROLE_COSTLEVELUP_DATA_ARRAYT, ROLE_COSTLEVELUP_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.RoleID = I8(r, 1);
                 o.LevelMin = r.Int(2);
                 o.LevelMax = r.Int(3);
                 o.LevelUpCostZeroNum = I16(r, 4);
                 o.CostRevise = r.Float(5);
                 o.CostReviseZeroNum = I16(r, 6);
             });
         }},
        {"role_incomelevelup_data",
         [](const SourceTable& t) {
             return Pack<ROLE_INCOMELEVELUP_DATA_ARRAYT, ROLE_INCOMELEVELUP_DATAT>(
                 t, [](auto& o, const SourceRow& r) {
                     o.Id = r.Int(0);
                     o.RoleID = I8(r, 1);
                     o.LevelMin = r.Int(2);
                     o.LevelMax = r.Int(3);
                     o.LevelUpIncomeZeroNum = I16(r, 4);
                     o.IncomeRevise = r.Float(5);
                     o.IncomeReviseZeroNum = I16(r, 6);
                 });
         }},
        {"battle_data",
         [](const SourceTable& t) {
             return Pack<BATTLE_DATA_ARRAYT, BATTLE_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.RID = r.Int(1);
                 o.Level = r.Int(2);
                 o.Effect = r.Int(3);
                 o.Parameter = r.Int(4);
                 o.ParamZeroNum = r.Int(5);
                 o.TargetRole = r.Int(6);
             });
         }},
        {"language_data",
         [](const SourceTable& t) {
             return Pack<LANGUAGE_DATA_ARRAYT, LANGUAGE_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Key = r.Text(0);
                 o.CN = r.Text(1);
                 o.TN = r.Text(2);
                 o.EN = r.Text(3);
             });
         }},
        {"invest_data",
         [](const SourceTable& t) {
             return Pack<INVEST_DATA_ARRAYT, INVEST_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.Cost = r.Float(1);
                 o.ZeroNum = r.Int(2);
                 o.Effect = r.Int(3);
                 o.Parameter = r.Int(4);
                 o.ParamZeroNum = r.Int(5);
                 o.TargetRole = r.Int(6);
             });
         }},
        {"role_unlock_data",
         [](const SourceTable& t) {
             return Pack<ROLE_UNLOCK_DATA_ARRAYT, ROLE_UNLOCK_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.UnlockCost = r.Float(1);
                 o.ZeroNum = r.Int(2);
             });
         }},
        {"reborn_data",
         [](const SourceTable& t) {
             return Pack<REBORN_DATA_ARRAYT, REBORN_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.ID = r.Int(0);
                 o.IncomeMinParam = r.Float(1);
                 o.IncomeMinZeroNum = r.Int(2);
                 o.IncomeMaxParam = r.Float(3);
                 o.IncomeMaxZeroNum = r.Int(4);
                 o.ExperienceParam = r.Float(5);
                 o.ExperienceZeroNum = r.Int(6);
                 o.ReviseParam = r.Float(7);
                 o.ReviseZeroNum = r.Int(8);
             });
         }},
        {"income_index_data",
         [](const SourceTable& t) {
             return Pack<INCOME_INDEX_DATA_ARRAYT, INCOME_INDEX_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.ID = I8(r, 0);
                 o.LevelDifference = I16(r, 1);
             });
         }},
        {"cost_index_data",
         [](const SourceTable& t) {
             return Pack<COST_INDEX_DATA_ARRAYT, COST_INDEX_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.ID = I8(r, 0);
                 o.LevelDifference = I8(r, 1);
             });
         }},
        {"unit_data",
         [](const SourceTable& t) {
             return Pack<UNIT_DATA_ARRAYT, UNIT_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.ID = r.Int(0);
                 o.Unit = r.Text(1);
             });
         }},
        {"drop_data",
         [](const SourceTable& t) {
             return Pack<DROP_DATA_ARRAYT, DROP_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.DropID = r.Int(0);
                 o.ItemID = r.Int(1);
                 o.Weight = r.Int(2);
                 o.SmallProb = r.Int(3);
                 o.SmallMin = r.Int(4);
                 o.SmallMax = r.Int(5);
                 o.BigMin = r.Int(6);
                 o.BigMax = r.Int(7);
             });
         }},
        {"item_data",
         [](const SourceTable& t) {
             return Pack<ITEM_DATA_ARRAYT, ITEM_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.Quality = I8(r, 1);
                 o.Sale = r.Int(2);
                 o.Icon = r.Text(3);
             });
         }},
        {"luckdraw_data",
         [](const SourceTable& t) {
             return Pack<LUCKDRAW_DATA_ARRAYT, LUCKDRAW_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.CostItem = r.Int(1);
                 o.CostDiamond = r.Int(2);
                 o.DropID = r.List(3);
                 o.PledgeTimes = r.Int(4);
                 o.PledgeDropID = r.List(5);
             });
         }},
        {"rankinglist_data",
         [](const SourceTable& t) {
             return Pack<RANKINGLIST_DATA_ARRAYT, RANKINGLIST_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.Fans = r.Int(1);
                 o.FansZeroNum = r.Int(2);
                 o.Diamond = r.Int(3);
                 o.Award = r.Int(4);
                 o.AwardNum = r.Int(5);
                 o.TranscendFans = r.Float(6);
                 o.FansPer = r.Float(7);
             });
         }},
        {"starindex_data",
         [](const SourceTable& t) {
             return Pack<STARINDEX_DATA_ARRAYT, STARINDEX_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.ID = I8(r, 0);
                 o.ItemID1 = r.Int(1);
                 o.ItemID2 = r.Int(2);
                 o.ItemID3 = r.Int(3);
                 o.ItemID4 = r.Int(4);
             });
         }},
        {"starupgrade_data",
         [](const SourceTable& t) {
             return Pack<STARUPGRADE_DATA_ARRAYT, STARUPGRADE_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.StarID = r.Int(1);
                 o.StarLevel = r.Int(2);
                 o.Cost = r.Int(3);
                 o.CostNum = r.Int(4);
                 o.Effect = r.Int(5);
                 o.Param = r.Float(6);
                 o.ParamZeroNum = r.Int(7);
                 o.TargetRole = r.Int(8);
             });
         }},
        {"title_data",
         [](const SourceTable& t) {
             return Pack<TITLE_DATA_ARRAYT, TITLE_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.Need = r.Int(1);
                 o.ZeroNum = r.Int(2);
                 o.Award = r.Int(3);
                 o.Diamond = r.Int(4);
             });
         }},
        {"task_data",
         [](const SourceTable& t) {
             return Pack<TASK_DATA_ARRAYT, TASK_DATAT>(t, [](auto& o, const SourceRow& r) {
                 o.Id = r.Int(0);
                 o.Need = r.Int(1);
                 o.ZeroNum = r.Int(2);
                 o.Diamond = r.Int(3);
                 o.Award = r.Int(4);
                 o.AwardNum = r.Int(5);
             });
         }},
    };
    return builders;
}

using VerifyFunction = bool (*)(const std::vector<uint8_t>&);

const std::map<std::string, VerifyFunction>& Verifiers()
{
    static const std::map<std::string, VerifyFunction> verifiers = {
        {"role_base_data", &VerifyRoot<ROLE_BASE_DATA_ARRAY>},
        {"role_costlevelup_data", &VerifyRoot<ROLE_COSTLEVELUP_DATA_ARRAY>},
        {"role_incomelevelup_data", &VerifyRoot<ROLE_INCOMELEVELUP_DATA_ARRAY>},
        {"battle_data", &VerifyRoot<BATTLE_DATA_ARRAY>},
        {"language_data", &VerifyRoot<LANGUAGE_DATA_ARRAY>},
        {"invest_data", &VerifyRoot<INVEST_DATA_ARRAY>},
        {"role_unlock_data", &VerifyRoot<ROLE_UNLOCK_DATA_ARRAY>},
        {"reborn_data", &VerifyRoot<REBORN_DATA_ARRAY>},
        {"income_index_data", &VerifyRoot<INCOME_INDEX_DATA_ARRAY>},
        {"cost_index_data", &VerifyRoot<COST_INDEX_DATA_ARRAY>},
        {"unit_data", &VerifyRoot<UNIT_DATA_ARRAY>},
        {"drop_data", &VerifyRoot<DROP_DATA_ARRAY>},
        {"item_data", &VerifyRoot<ITEM_DATA_ARRAY>},
        {"luckdraw_data", &VerifyRoot<LUCKDRAW_DATA_ARRAY>},
        {"rankinglist_data", &VerifyRoot<RANKINGLIST_DATA_ARRAY>},
        {"starindex_data", &VerifyRoot<STARINDEX_DATA_ARRAY>},
        {"starupgrade_data", &VerifyRoot<STARUPGRADE_DATA_ARRAY>},
        {"title_data", &VerifyRoot<TITLE_DATA_ARRAY>},
        {"task_data", &VerifyRoot<TASK_DATA_ARRAY>},
    };
    return verifiers;
}
} // namespace

std::vector<uint8_t> TableBuilder::Build(const SourceTable& table, Diagnostics& diagnostics)
{
    const std::string& stem = table.GetSpec().GetStem();
    auto builder = Builders().find(stem);
    if (builder == Builders().end())
    {
        diagnostics.Error({stem, 0, ""}, "", "no builder for this table");
        return {};
    }
    std::vector<uint8_t> bytes = builder->second(table);
    if (!Verify(stem, bytes))
    {
        diagnostics.Error({table.GetSpec().GetFileName(), 0, ""}, "", "the built buffer does not verify");
        return {};
    }
    return bytes;
}

bool TableBuilder::Verify(const std::string& stem, const std::vector<uint8_t>& bytes)
{
    auto verifier = Verifiers().find(stem);
    return verifier != Verifiers().end() && verifier->second(bytes);
}
