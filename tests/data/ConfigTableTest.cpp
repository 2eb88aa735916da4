#include "support/DataTestSupport.h"

using namespace datatest;

namespace
{

ItemDataTable ItemTable(std::initializer_list<int> ids, const char* identifier = nullptr)
{
    dataconfig::ITEM_DATA_ARRAYT native;
    for (const int id : ids)
        AddRow(native.Items,
               [&](auto& r)
               {
                   r.Id = id;
                   r.Sale = id * 10;
               });
    ItemDataTable table("item_data.fpb");
    std::string fault;
    EXPECT_TRUE(table.Load(Pack<dataconfig::ITEM_DATA_ARRAY>(native, identifier), fault)) << fault;
    return table;
}

class ConfigTableTest : public DataTest
{
};

} // namespace

// Keyed search on a table holding -1, 0, 5 and 9: stored keys are found (negative ones sort first), keys
// between, below and above the stored ones are not.
TEST_F(ConfigTableTest, KeyedLookupFindsOnlyStoredKeys)
{
    const ItemDataTable table = ItemTable({-1, 0, 5, 9});
    struct Case
    {
        std::int64_t key;
        bool found;
    };
    const Case cases[] = {{-1, true}, {0, true},  {5, true},  {9, true},   {-2, false},
                          {1, false}, {4, false}, {6, false}, {10, false}, {std::int64_t(1) << 32, false}};
    for (const Case& c : cases)
    {
        const auto* row = table.ItemsByKey(c.key);
        ASSERT_EQ(row != nullptr, c.found) << "key " << c.key;
        if (row)
        {
            EXPECT_EQ(row->Sale(), c.key * 10) << "key " << c.key;
        }
    }
}

// A file with an identifier at bytes 4 to 7 and one without read the same rows.
TEST_F(ConfigTableTest, FileIdentifierIsOptional)
{
    const ItemDataTable plain = ItemTable({2, 4, 6});
    const ItemDataTable tagged = ItemTable({2, 4, 6}, "ITEM");
    ASSERT_EQ(plain.ItemsLength(), 3u);
    ASSERT_EQ(tagged.ItemsLength(), 3u);
    for (std::uint32_t j = 0; j < 3; ++j)
        EXPECT_EQ(plain.Items(j)->Id(), tagged.Items(j)->Id());
    ASSERT_NE(tagged.ItemsByKey(4), nullptr);
    EXPECT_EQ(tagged.ItemsByKey(4)->Sale(), 40);
}

// An empty Items vector, an absent Items vector and a table never loaded all read as no rows.
TEST_F(ConfigTableTest, EmptyAndAbsentItemsReadAsNoRows)
{
    std::string fault;
    dataconfig::ITEM_DATA_ARRAYT emptyNative; // Pack writes no vector at all for an empty list
    ItemDataTable absent;
    ASSERT_TRUE(absent.Load(Pack<dataconfig::ITEM_DATA_ARRAY>(emptyNative), fault));

    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<dataconfig::ITEM_DATA>> none;
    fbb.Finish(dataconfig::CreateITEM_DATA_ARRAY(fbb, fbb.CreateVector(none)));
    ItemDataTable empty;
    ASSERT_TRUE(empty.Load(Bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()), fault));

    const ItemDataTable unloaded;
    for (const ItemDataTable* t : std::initializer_list<const ItemDataTable*>{&absent, &empty, &unloaded})
    {
        EXPECT_EQ(t->ItemsLength(), 0u);
        EXPECT_EQ(t->Items(0), nullptr);
        EXPECT_EQ(t->ItemsByKey(0), nullptr);
        EXPECT_EQ(t->begin(), t->end());
    }
}

// The star index is keyed by an 8-bit id: -128 and 127 are found, and a wider key whose low byte matches
// a stored id (259 = 256 + 3) must not find that row.
TEST_F(ConfigTableTest, EightBitKeyComparesAtItsOwnWidth)
{
    dataconfig::STARINDEX_DATA_ARRAYT native;
    for (const int id : {-128, 3, 127})
        AddRow(native.Items,
               [&](auto& r)
               {
                   r.ID = static_cast<std::int8_t>(id);
                   r.ItemID1 = id + 1000;
               });
    StarIndexDataTable table;
    std::string fault;
    ASSERT_TRUE(table.Load(Pack<dataconfig::STARINDEX_DATA_ARRAY>(native), fault));
    ASSERT_NE(table.ItemsByKey(-128), nullptr);
    EXPECT_EQ(table.ItemsByKey(-128)->ItemID1(), 872);
    ASSERT_NE(table.ItemsByKey(127), nullptr);
    EXPECT_EQ(table.ItemsByKey(3)->ItemID1(), 1003);
    EXPECT_EQ(table.ItemsByKey(259), nullptr);
    EXPECT_EQ(table.ItemsByKey(-253), nullptr);
}

// A row that omits a scalar reads 0; a text row that omits a column reads that column as absent.
TEST_F(ConfigTableTest, OmittedFieldsReadTheirDefaults)
{
    flatbuffers::FlatBufferBuilder fbb;
    const auto key = fbb.CreateString("k");
    const auto en = fbb.CreateString("text");
    dataconfig::LANGUAGE_DATABuilder builder(fbb);
    builder.add_Key(key);
    builder.add_EN(en);
    const auto r = builder.Finish();
    fbb.Finish(dataconfig::CreateLANGUAGE_DATA_ARRAY(fbb, fbb.CreateVector(&r, 1)));
    LanguageDataTable table;
    std::string fault;
    ASSERT_TRUE(table.Load(Bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()), fault))
        << fault;
    ASSERT_EQ(table.ItemsLength(), 1u);
    EXPECT_EQ(table.Items(0)->CN(), nullptr);
    EXPECT_EQ(table.Items(0)->TN(), nullptr);
    EXPECT_EQ(table.Items(0)->EN()->str(), "text");

    const ItemDataTable items = ItemTable({7});
    EXPECT_EQ(items.ItemsByKey(7)->Quality(), 0);
    EXPECT_EQ(items.ItemsByKey(7)->Icon(), nullptr);
}

// Bytes that are not a table are refused without being read: too short, garbage, a valid file cut
// short, and a root offset pointing past the end. The table keeps what it had.
TEST_F(ConfigTableTest, BuffersThatFailVerificationAreRefused)
{
    const Bytes good = Pack<dataconfig::ITEM_DATA_ARRAY>(
        []
        {
            dataconfig::ITEM_DATA_ARRAYT n;
            AddRow(n.Items,
                   [](auto& r)
                   {
                       r.Id = 1;
                       r.Icon = "icon";
                   });
            return n;
        }());
    Bytes garbage(64);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 37));
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 6));
    Bytes farRoot = good;
    farRoot[0] = 0xF0;
    farRoot[1] = 0xFF;

    ItemDataTable table = ItemTable({42});
    for (const Bytes& bad : {Bytes{}, Bytes{1, 0, 0}, garbage, cut, farRoot})
    {
        std::string fault;
        EXPECT_FALSE(table.Load(bad, fault)) << bad.size() << " bytes";
        EXPECT_FALSE(fault.empty());
        ASSERT_NE(table.ItemsByKey(42), nullptr) << "a refused buffer must not replace the loaded one";
    }
}

// A keyed file out of key order is still usable: the error names the file once and every row is found
// by a row-by-row search, the first of equal keys winning.
TEST_F(ConfigTableTest, UnsortedKeyedFileIsLoggedAndSearchedRowByRow)
{
    engine::LogCapture log;
    dataconfig::ITEM_DATA_ARRAYT native;
    for (const auto& [id, sale] : {std::pair{5, 1}, std::pair{1, 2}, std::pair{9, 3}, std::pair{1, 4}})
        AddRow(native.Items,
               [id = id, sale = sale](auto& r)
               {
                   r.Id = id;
                   r.Sale = sale;
               });
    ItemDataTable table("item_data.fpb");
    std::string fault;
    ASSERT_TRUE(table.Load(Pack<dataconfig::ITEM_DATA_ARRAY>(native), fault));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "item_data.fpb"), 1);
    EXPECT_EQ(table.ItemsByKey(5)->Sale(), 1);
    EXPECT_EQ(table.ItemsByKey(1)->Sale(), 2);
    EXPECT_EQ(table.ItemsByKey(9)->Sale(), 3);
    EXPECT_EQ(table.ItemsByKey(2), nullptr);
}

// The nearest-lower lookup gives the exact row when present, else the one before, else nothing.
TEST_F(ConfigTableTest, AtOrBelowKeyFindsTheNearestLowerRow)
{
    const ItemDataTable table = ItemTable({10, 20, 30});
    EXPECT_EQ(table.ItemsAtOrBelowKey(20)->Id(), 20);
    EXPECT_EQ(table.ItemsAtOrBelowKey(29)->Id(), 20);
    EXPECT_EQ(table.ItemsAtOrBelowKey(std::int64_t(1) << 40)->Id(), 30);
    EXPECT_EQ(table.ItemsAtOrBelowKey(9), nullptr);
}
