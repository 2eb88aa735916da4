/*
 * Turns a SourceTable into the bytes of a FlatBuffers file. Build picks a TableWriter by the
 * table's stem; its build function runs Pack, which creates one record per source row, lets the
 * table's fill function copy the columns through NamedRow, and serializes the result. The finished
 * bytes are then checked against the same root type before they are returned. The map in Writers
 * ties each stem to its record type, so supporting another table takes its generated header and
 * one more entry there.
 */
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
#include <stdexcept>
#include <string>

namespace
{
using namespace dataconfig;

// The record type a table's root holds a list of.
template <typename RootT> using ItemOf = typename decltype(RootT::Items)::value_type::element_type;

// A source row read by column name, so the writers below never depend on the order of a format's fields.
// A name the format lacks, or a column whose declared type differs from the record field's, is a fault
// of this tool, thrown as a logic_error and reported by Build.
class NamedRow
{
public:
    // Keeps references only, so the format and the row must outlive this object. Pack creates one
    // for each row, just for the call to fill.
    NamedRow(const TableFormat& format, const SourceRow& row) : m_format(format), m_row(row) {}

    // The record field's own type selects the overload, and with it the column type that Cell
    // demands. Since the field is taken by non-const reference, no conversion can slip in: a
    // record field of a type without an overload here does not compile.
    void CopyTo(int32_t& field, const char* name) const
    {
        field = static_cast<int32_t>(Cell(name, FieldType::Int).integer);
    }
    void CopyTo(int16_t& field, const char* name) const
    {
        // The cast does not check the range. ParseCell has already held CSV cells to the limits of
        // their declared type, but numbers stored through SetInt arrive as given, so whoever sets
        // them must keep them within the field.
        field = static_cast<int16_t>(Cell(name, FieldType::Short).integer);
    }
    void CopyTo(int8_t& field, const char* name) const
    {
        field = static_cast<int8_t>(Cell(name, FieldType::Byte).integer);
    }
    void CopyTo(float& field, const char* name) const
    {
        // Cells keep doubles, and precision is cut to that of a float only here.
        field = static_cast<float>(Cell(name, FieldType::Float).real);
    }
    void CopyTo(std::string& field, const char* name) const { field = Cell(name, FieldType::String).text; }
    void CopyTo(std::vector<int32_t>& field, const char* name) const
    {
        field = Cell(name, FieldType::IntVector).list;
    }

private:
    const FieldValue& Cell(const char* name, FieldType type) const
    {
        const int index = m_format.FindField(name);
        if (index < 0)
        {
            throw std::logic_error(m_format.GetStem() + " has no column " + name);
        }
        // Each type lives in its own member of FieldValue, so a mismatch would not fail by itself.
        // A Float cell holding 3.5 has it in `real`, and reading the cell as Int would quietly
        // give 0.
        if (m_format.GetFields()[static_cast<size_t>(index)].type != type)
        {
            throw std::logic_error(m_format.GetStem() + " column " + name +
                                   " is declared with another type than its record field");
        }
        // The present flag is not consulted. An absent cell still holds 0 or an empty string or
        // list, and that is what the record receives.
        return m_row.values[static_cast<size_t>(index)];
    }

    const TableFormat& m_format;
    const SourceRow& m_row;
};

// Copies the column named like the record field `o.field` from the row `r`.
#define COPY_COLUMN(field) r.CopyTo(o.field, #field)

// Builds the whole table as objects first and serializes it in one go. Records follow the order of
// the source rows; nothing is sorted here. A logic_error thrown by fill passes through to Build,
// and the records made so far are freed on the way.
template <typename RootT>
std::vector<uint8_t> Pack(const SourceTable& table, void (*fill)(ItemOf<RootT>&, const NamedRow&))
{
    RootT root;
    for (const SourceRow& row : table.GetRows())
    {
        // The root owns its records through smart pointers, which is why ItemOf takes the element
        // type of the list's value type and the record is moved in below.
        auto item = std::make_unique<ItemOf<RootT>>();
        fill(*item, NamedRow(table.GetSpec(), row));
        root.Items.push_back(std::move(item));
    }
    flatbuffers::FlatBufferBuilder builder;
    // By default the builder leaves out scalar fields that equal their schema default. This makes
    // it store them, so a 0 is really in the buffer. It must be set before Pack, since it affects
    // fields as they are added.
    builder.ForceDefaults(true);
    builder.Finish(RootT::TableType::Pack(builder, &root));
    // The buffer belongs to the builder and is freed with it, so the bytes are copied into the
    // returned vector.
    return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

// Checks that the offsets, tables, vectors and strings reachable from the root lie within the
// bytes. It says nothing about whether the values make sense. Passing nullptr means that no file
// identifier is expected.
template <typename Root> bool VerifyRoot(const std::vector<uint8_t>& bytes)
{
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    return verifier.VerifyBuffer<Root>(nullptr);
}

// How one table is written and checked, both from its root type; `fill` copies a source row into a record.
struct TableWriter
{
    // A std::function because the lambda stored here captures `fill`. The verify member captures
    // nothing, so a plain function pointer is enough; every VerifyRoot instantiation has the same
    // signature, which lets one struct serve all root types.
    std::function<std::vector<uint8_t>(const SourceTable&)> build;
    bool (*verify)(const std::vector<uint8_t>&);
};

// RootT cannot be deduced from the parameter, because ItemOf hides it behind a decltype, so each
// entry in the map names it explicitly. The lambdas passed in must not capture anything, or they
// would not convert to a function pointer.
template <typename RootT> TableWriter Writer(void (*fill)(ItemOf<RootT>&, const NamedRow&))
{
    return {[fill](const SourceTable& table) { return Pack<RootT>(table, fill); },
            &VerifyRoot<typename RootT::TableType>};
}

// Each writer copies every field of its record from the column of the same name.
const std::map<std::string, TableWriter>& Writers()
{
    // Built once, on the first call, and constant afterwards, so iterators and references into it
    // stay valid for the rest of the run. The keys must equal what GetStem returns, because Build
    // and Verify look tables up by it.
    static const std::map<std::string, TableWriter> writers = {
        {"role_base_data", Writer<ROLE_BASE_DATA_ARRAYT>(
                               [](auto& o, const NamedRow& r)
                               {
                                   // The macro uses the name twice, as the member and as the
                                   // column text. A name missing from the record stops the
                                   // compilation, while one missing from the format shows up only
                                   // when a row is packed. A record field with no line here keeps
                                   // its default without any message.
                                   COPY_COLUMN(Id);
                                   COPY_COLUMN(GetMoneyTime);
                                   COPY_COLUMN(ResourceName);
                               })},
        {"role_costlevelup_data", Writer<ROLE_COSTLEVELUP_DATA_ARRAYT>(
                                      [](auto& o, const NamedRow& r)
                                      {
                                          // These are the seven columns that AddRampRow sets for
                                          // cost rows. CostRevise and CostReviseZeroNum hold the
                                          // two halves that Split returns, so an offset of 1234.5
                                          // arrives as 1.2345 and 3.
                                          COPY_COLUMN(Id);
                                          COPY_COLUMN(RoleID);
                                          COPY_COLUMN(LevelMin);
                                          COPY_COLUMN(LevelMax);
                                          COPY_COLUMN(LevelUpCostZeroNum);
                                          COPY_COLUMN(CostRevise);
                                          COPY_COLUMN(CostReviseZeroNum);
                                      })},
        {"role_incomelevelup_data", Writer<ROLE_INCOMELEVELUP_DATA_ARRAYT>(
                                        [](auto& o, const NamedRow& r)
                                        {
                                            // Same layout as the cost rows; AddRampRow receives
                                            // the three differing column names as arguments, so
                                            // renaming one here means changing the call in
                                            // LevelRampExpander too.
                                            COPY_COLUMN(Id);
                                            COPY_COLUMN(RoleID);
                                            COPY_COLUMN(LevelMin);
                                            COPY_COLUMN(LevelMax);
                                            COPY_COLUMN(LevelUpIncomeZeroNum);
                                            COPY_COLUMN(IncomeRevise);
                                            COPY_COLUMN(IncomeReviseZeroNum);
                                        })},
        {"battle_data", Writer<BATTLE_DATA_ARRAYT>(
                            [](auto& o, const NamedRow& r)
                            {
                                COPY_COLUMN(Id);
                                COPY_COLUMN(RID);
                                COPY_COLUMN(Level);
                                COPY_COLUMN(Effect);
                                COPY_COLUMN(Parameter);
                                COPY_COLUMN(ParamZeroNum);
                                COPY_COLUMN(TargetRole);
                            })},
        {"language_data", Writer<LANGUAGE_DATA_ARRAYT>(
                              [](auto& o, const NamedRow& r)
                              {
                                  COPY_COLUMN(Key);
                                  COPY_COLUMN(CN);
                                  COPY_COLUMN(TN);
                                  COPY_COLUMN(EN);
                              })},
        {"invest_data", Writer<INVEST_DATA_ARRAYT>(
                            [](auto& o, const NamedRow& r)
                            {
                                // Names such as Id, Cost and ZeroNum recur in several tables. Each
                                // is looked up in the format of its own table, so the same name
                                // may have a different type elsewhere.
                                COPY_COLUMN(Id);
                                COPY_COLUMN(Cost);
                                COPY_COLUMN(ZeroNum);
                                COPY_COLUMN(Effect);
                                COPY_COLUMN(Parameter);
                                COPY_COLUMN(ParamZeroNum);
                                COPY_COLUMN(TargetRole);
                            })},
        {"role_unlock_data", Writer<ROLE_UNLOCK_DATA_ARRAYT>(
                                 [](auto& o, const NamedRow& r)
                                 {
                                     COPY_COLUMN(Id);
                                     COPY_COLUMN(UnlockCost);
                                     COPY_COLUMN(ZeroNum);
                                 })},
        {"reborn_data", Writer<REBORN_DATA_ARRAYT>(
                            [](auto& o, const NamedRow& r)
                            {
                                // The spelling has to follow the record member exactly: this table
                                // uses ID where others use Id, and the text handed to FindField
                                // changes with it.
                                COPY_COLUMN(ID);
                                COPY_COLUMN(IncomeMinParam);
                                COPY_COLUMN(IncomeMinZeroNum);
                                COPY_COLUMN(IncomeMaxParam);
                                COPY_COLUMN(IncomeMaxZeroNum);
                                COPY_COLUMN(ExperienceParam);
                                COPY_COLUMN(ExperienceZeroNum);
                                COPY_COLUMN(ReviseParam);
                                COPY_COLUMN(ReviseZeroNum);
                            })},
        {"income_index_data", Writer<INCOME_INDEX_DATA_ARRAYT>(
                                  [](auto& o, const NamedRow& r)
                                  {
                                      // AddSteps fills these two columns by the same names,
                                      // numbering the steps from 1 in list order.
                                      COPY_COLUMN(ID);
                                      COPY_COLUMN(LevelDifference);
                                  })},
        {"cost_index_data", Writer<COST_INDEX_DATA_ARRAYT>(
                                [](auto& o, const NamedRow& r)
                                {
                                    COPY_COLUMN(ID);
                                    COPY_COLUMN(LevelDifference);
                                })},
        {"unit_data", Writer<UNIT_DATA_ARRAYT>(
                          [](auto& o, const NamedRow& r)
                          {
                              COPY_COLUMN(ID);
                              COPY_COLUMN(Unit);
                          })},
        {"drop_data", Writer<DROP_DATA_ARRAYT>(
                          [](auto& o, const NamedRow& r)
                          {
                              COPY_COLUMN(DropID);
                              COPY_COLUMN(ItemID);
                              COPY_COLUMN(Weight);
                              COPY_COLUMN(SmallProb);
                              COPY_COLUMN(SmallMin);
                              COPY_COLUMN(SmallMax);
                              COPY_COLUMN(BigMin);
                              COPY_COLUMN(BigMax);
                          })},
        {"item_data", Writer<ITEM_DATA_ARRAYT>(
                          [](auto& o, const NamedRow& r)
                          {
                              COPY_COLUMN(Id);
                              COPY_COLUMN(Quality);
                              COPY_COLUMN(Sale);
                              COPY_COLUMN(Icon);
                          })},
        {"luckdraw_data", Writer<LUCKDRAW_DATA_ARRAYT>(
                              [](auto& o, const NamedRow& r)
                              {
                                  COPY_COLUMN(Id);
                                  COPY_COLUMN(CostItem);
                                  COPY_COLUMN(CostDiamond);
                                  COPY_COLUMN(DropID);
                                  COPY_COLUMN(PledgeTimes);
                                  COPY_COLUMN(PledgeDropID);
                              })},
        {"rankinglist_data", Writer<RANKINGLIST_DATA_ARRAYT>(
                                 [](auto& o, const NamedRow& r)
                                 {
                                     COPY_COLUMN(Id);
                                     COPY_COLUMN(Fans);
                                     COPY_COLUMN(FansZeroNum);
                                     COPY_COLUMN(Diamond);
                                     COPY_COLUMN(Award);
                                     COPY_COLUMN(AwardNum);
                                     COPY_COLUMN(TranscendFans);
                                     COPY_COLUMN(FansPer);
                                 })},
        {"starindex_data", Writer<STARINDEX_DATA_ARRAYT>(
                               [](auto& o, const NamedRow& r)
                               {
                                   COPY_COLUMN(ID);
                                   COPY_COLUMN(ItemID1);
                                   COPY_COLUMN(ItemID2);
                                   COPY_COLUMN(ItemID3);
                                   COPY_COLUMN(ItemID4);
                               })},
        {"starupgrade_data", Writer<STARUPGRADE_DATA_ARRAYT>(
                                 [](auto& o, const NamedRow& r)
                                 {
                                     // StarTableExpander sets all nine of these columns by name,
                                     // so a rename has to be made in both places.
                                     COPY_COLUMN(Id);
                                     COPY_COLUMN(StarID);
                                     COPY_COLUMN(StarLevel);
                                     COPY_COLUMN(Cost);
                                     COPY_COLUMN(CostNum);
                                     COPY_COLUMN(Effect);
                                     COPY_COLUMN(Param);
                                     COPY_COLUMN(ParamZeroNum);
                                     COPY_COLUMN(TargetRole);
                                 })},
        {"title_data", Writer<TITLE_DATA_ARRAYT>(
                           [](auto& o, const NamedRow& r)
                           {
                               COPY_COLUMN(Id);
                               COPY_COLUMN(Need);
                               COPY_COLUMN(ZeroNum);
                               COPY_COLUMN(Award);
                               COPY_COLUMN(Diamond);
                           })},
        {"task_data", Writer<TASK_DATA_ARRAYT>(
                          [](auto& o, const NamedRow& r)
                          {
                              COPY_COLUMN(Id);
                              COPY_COLUMN(Need);
                              COPY_COLUMN(ZeroNum);
                              COPY_COLUMN(Diamond);
                              COPY_COLUMN(Award);
                              COPY_COLUMN(AwardNum);
                          })},
    };
    return writers;
}

} // namespace

// Each failure is reported and gives an empty vector. A successful build is never empty, since
// even a table without rows has a root, so callers can tell the two apart by size.
std::vector<uint8_t> TableBuilder::Build(const SourceTable& table, Diagnostics& diagnostics)
{
    const std::string& stem = table.GetSpec().GetStem();
    auto writer = Writers().find(stem);
    if (writer == Writers().end())
    {
        // No writer means that this code has no record type for the table, so the message can only
        // name the stem.
        diagnostics.Error({stem, 0, ""}, "", "no builder for this table");
        return {};
    }
    std::vector<uint8_t> bytes;
    try
    {
        bytes = writer->second.build(table);
    }
    catch (const std::logic_error& fault)
    {
        diagnostics.Error({table.GetSpec().GetFileName(), 0, ""}, "", fault.what());
        return {};
    }
    // Checks the builder's own output, so a bad buffer is reported here and not first noticed by
    // whoever loads the file.
    if (!Verify(stem, bytes))
    {
        diagnostics.Error({table.GetSpec().GetFileName(), 0, ""}, "", "the built buffer does not verify");
        return {};
    }
    return bytes;
}

// Reports nothing itself. An unknown stem gives false, just like bytes that fail the check, so the
// caller has to supply the message.
bool TableBuilder::Verify(const std::string& stem, const std::vector<uint8_t>& bytes)
{
    auto writer = Writers().find(stem);
    // The comparison with end() must come first, as it keeps the missing entry from being
    // dereferenced.
    return writer != Writers().end() && writer->second.verify(bytes);
}
