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

// The record type a table's root holds a list of.
template <typename RootT> using ItemOf = typename decltype(RootT::Items)::value_type::element_type;

template <typename RootT>
std::vector<uint8_t> Pack(const SourceTable& table, void (*fill)(ItemOf<RootT>&, const SourceRow&))
{
    RootT root;
    for (const SourceRow& row : table.GetRows())
    {
        auto item = std::make_unique<ItemOf<RootT>>();
        fill(*item, row);
        root.Items.push_back(std::move(item));
    }
    flatbuffers::FlatBufferBuilder builder;
    builder.ForceDefaults(true);
    builder.Finish(RootT::TableType::Pack(builder, &root));
    return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

template <typename Root> bool VerifyRoot(const std::vector<uint8_t>& bytes)
{
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    return verifier.VerifyBuffer<Root>(nullptr);
}

int8_t I8(const SourceRow& r, size_t f)
{
    return static_cast<int8_t>(r.values[f].integer);
}
int16_t I16(const SourceRow& r, size_t f)
{
    return static_cast<int16_t>(r.values[f].integer);
}

// How one table is written and checked, both from its root type; `fill` copies a source row into a record.
struct TableWriter
{
    std::function<std::vector<uint8_t>(const SourceTable&)> build;
    bool (*verify)(const std::vector<uint8_t>&);
};

template <typename RootT> TableWriter Writer(void (*fill)(ItemOf<RootT>&, const SourceRow&))
{
    return {[fill](const SourceTable& table) { return Pack<RootT>(table, fill); },
            &VerifyRoot<typename RootT::TableType>};
}

// Field indices follow the field ids of each schema.
const std::map<std::string, TableWriter>& Writers()
{
    static const std::map<std::string, TableWriter> writers = {
        {"role_base_data", Writer<ROLE_BASE_DATA_ARRAYT>(
                               [](auto& o, const SourceRow& r)
                               {
                                   o.Id = r.Int(0);
                                   o.GetMoneyTime = r.Float(1);
                                   o.ResourceName = r.Text(2);
                               })},
        {"role_costlevelup_data", Writer<ROLE_COSTLEVELUP_DATA_ARRAYT>(
                                      [](auto& o, const SourceRow& r)
                                      {
                                          o.Id = r.Int(0);
                                          o.RoleID = I8(r, 1);
                                          o.LevelMin = r.Int(2);
                                          o.LevelMax = r.Int(3);
                                          o.LevelUpCostZeroNum = I16(r, 4);
                                          o.CostRevise = r.Float(5);
                                          o.CostReviseZeroNum = I16(r, 6);
                                      })},
        {"role_incomelevelup_data", Writer<ROLE_INCOMELEVELUP_DATA_ARRAYT>(
                                        [](auto& o, const SourceRow& r)
                                        {
                                            o.Id = r.Int(0);
                                            o.RoleID = I8(r, 1);
                                            o.LevelMin = r.Int(2);
                                            o.LevelMax = r.Int(3);
                                            o.LevelUpIncomeZeroNum = I16(r, 4);
                                            o.IncomeRevise = r.Float(5);
                                            o.IncomeReviseZeroNum = I16(r, 6);
                                        })},
        {"battle_data", Writer<BATTLE_DATA_ARRAYT>(
                            [](auto& o, const SourceRow& r)
                            {
                                o.Id = r.Int(0);
                                o.RID = r.Int(1);
                                o.Level = r.Int(2);
                                o.Effect = r.Int(3);
                                o.Parameter = r.Int(4);
                                o.ParamZeroNum = r.Int(5);
                                o.TargetRole = r.Int(6);
                            })},
        {"language_data", Writer<LANGUAGE_DATA_ARRAYT>(
                              [](auto& o, const SourceRow& r)
                              {
                                  o.Key = r.Text(0);
                                  o.CN = r.Text(1);
                                  o.TN = r.Text(2);
                                  o.EN = r.Text(3);
                              })},
        {"invest_data", Writer<INVEST_DATA_ARRAYT>(
                            [](auto& o, const SourceRow& r)
                            {
                                o.Id = r.Int(0);
                                o.Cost = r.Float(1);
                                o.ZeroNum = r.Int(2);
                                o.Effect = r.Int(3);
                                o.Parameter = r.Int(4);
                                o.ParamZeroNum = r.Int(5);
                                o.TargetRole = r.Int(6);
                            })},
        {"role_unlock_data", Writer<ROLE_UNLOCK_DATA_ARRAYT>(
                                 [](auto& o, const SourceRow& r)
                                 {
                                     o.Id = r.Int(0);
                                     o.UnlockCost = r.Float(1);
                                     o.ZeroNum = r.Int(2);
                                 })},
        {"reborn_data", Writer<REBORN_DATA_ARRAYT>(
                            [](auto& o, const SourceRow& r)
                            {
                                o.ID = r.Int(0);
                                o.IncomeMinParam = r.Float(1);
                                o.IncomeMinZeroNum = r.Int(2);
                                o.IncomeMaxParam = r.Float(3);
                                o.IncomeMaxZeroNum = r.Int(4);
                                o.ExperienceParam = r.Float(5);
                                o.ExperienceZeroNum = r.Int(6);
                                o.ReviseParam = r.Float(7);
                                o.ReviseZeroNum = r.Int(8);
                            })},
        {"income_index_data", Writer<INCOME_INDEX_DATA_ARRAYT>(
                                  [](auto& o, const SourceRow& r)
                                  {
                                      o.ID = I8(r, 0);
                                      o.LevelDifference = I16(r, 1);
                                  })},
        {"cost_index_data", Writer<COST_INDEX_DATA_ARRAYT>(
                                [](auto& o, const SourceRow& r)
                                {
                                    o.ID = I8(r, 0);
                                    o.LevelDifference = I8(r, 1);
                                })},
        {"unit_data", Writer<UNIT_DATA_ARRAYT>(
                          [](auto& o, const SourceRow& r)
                          {
                              o.ID = r.Int(0);
                              o.Unit = r.Text(1);
                          })},
        {"drop_data", Writer<DROP_DATA_ARRAYT>(
                          [](auto& o, const SourceRow& r)
                          {
                              o.DropID = r.Int(0);
                              o.ItemID = r.Int(1);
                              o.Weight = r.Int(2);
                              o.SmallProb = r.Int(3);
                              o.SmallMin = r.Int(4);
                              o.SmallMax = r.Int(5);
                              o.BigMin = r.Int(6);
                              o.BigMax = r.Int(7);
                          })},
        {"item_data", Writer<ITEM_DATA_ARRAYT>(
                          [](auto& o, const SourceRow& r)
                          {
                              o.Id = r.Int(0);
                              o.Quality = I8(r, 1);
                              o.Sale = r.Int(2);
                              o.Icon = r.Text(3);
                          })},
        {"luckdraw_data", Writer<LUCKDRAW_DATA_ARRAYT>(
                              [](auto& o, const SourceRow& r)
                              {
                                  o.Id = r.Int(0);
                                  o.CostItem = r.Int(1);
                                  o.CostDiamond = r.Int(2);
                                  o.DropID = r.List(3);
                                  o.PledgeTimes = r.Int(4);
                                  o.PledgeDropID = r.List(5);
                              })},
        {"rankinglist_data", Writer<RANKINGLIST_DATA_ARRAYT>(
                                 [](auto& o, const SourceRow& r)
                                 {
                                     o.Id = r.Int(0);
                                     o.Fans = r.Int(1);
                                     o.FansZeroNum = r.Int(2);
                                     o.Diamond = r.Int(3);
                                     o.Award = r.Int(4);
                                     o.AwardNum = r.Int(5);
                                     o.TranscendFans = r.Float(6);
                                     o.FansPer = r.Float(7);
                                 })},
        {"starindex_data", Writer<STARINDEX_DATA_ARRAYT>(
                               [](auto& o, const SourceRow& r)
                               {
                                   o.ID = I8(r, 0);
                                   o.ItemID1 = r.Int(1);
                                   o.ItemID2 = r.Int(2);
                                   o.ItemID3 = r.Int(3);
                                   o.ItemID4 = r.Int(4);
                               })},
        {"starupgrade_data", Writer<STARUPGRADE_DATA_ARRAYT>(
                                 [](auto& o, const SourceRow& r)
                                 {
                                     o.Id = r.Int(0);
                                     o.StarID = r.Int(1);
                                     o.StarLevel = r.Int(2);
                                     o.Cost = r.Int(3);
                                     o.CostNum = r.Int(4);
                                     o.Effect = r.Int(5);
                                     o.Param = r.Float(6);
                                     o.ParamZeroNum = r.Int(7);
                                     o.TargetRole = r.Int(8);
                                 })},
        {"title_data", Writer<TITLE_DATA_ARRAYT>(
                           [](auto& o, const SourceRow& r)
                           {
                               o.Id = r.Int(0);
                               o.Need = r.Int(1);
                               o.ZeroNum = r.Int(2);
                               o.Award = r.Int(3);
                               o.Diamond = r.Int(4);
                           })},
        {"task_data", Writer<TASK_DATA_ARRAYT>(
                          [](auto& o, const SourceRow& r)
                          {
                              o.Id = r.Int(0);
                              o.Need = r.Int(1);
                              o.ZeroNum = r.Int(2);
                              o.Diamond = r.Int(3);
                              o.Award = r.Int(4);
                              o.AwardNum = r.Int(5);
                          })},
    };
    return writers;
}

} // namespace

std::vector<uint8_t> TableBuilder::Build(const SourceTable& table, Diagnostics& diagnostics)
{
    const std::string& stem = table.GetSpec().GetStem();
    auto writer = Writers().find(stem);
    if (writer == Writers().end())
    {
        diagnostics.Error({stem, 0, ""}, "", "no builder for this table");
        return {};
    }
    std::vector<uint8_t> bytes = writer->second.build(table);
    if (!Verify(stem, bytes))
    {
        diagnostics.Error({table.GetSpec().GetFileName(), 0, ""}, "", "the built buffer does not verify");
        return {};
    }
    return bytes;
}

bool TableBuilder::Verify(const std::string& stem, const std::vector<uint8_t>& bytes)
{
    auto writer = Writers().find(stem);
    return writer != Writers().end() && writer->second.verify(bytes);
}
