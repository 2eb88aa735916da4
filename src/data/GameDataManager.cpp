/*
 * Loads the config tables asynchronously and answers lookups on them. Init starts one read per
 * table; the bytes pass a checksum and the table's own load, three tables then build an index, and
 * a failed read is repeated up to a limit. When the last table is in, the card levels are built
 * and GE_DATA_INIT_COMPLETE is posted. Role level lookups turn a type and a level into a segment
 * id, find its row and cache what is computed from it. Indexes and caches point into the tables,
 * so a loaded table must stay in place while they are used.
 */
#include "data/GameDataManager.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/MyUtils.h"
#include "data/schemas/TableChecksum.h"
#include "data/tables/EmptyRow.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <cstring>

// --- Set-up and loading

const std::array<const char*, GameDataManager::TABLE_COUNT>& GameDataManager::TableFileNames()
{
    // InitData pairs these names with the table members by position, so a name inserted or moved
    // here must be matched there, or a file is loaded into the wrong table.
    static const std::array<const char*, TABLE_COUNT> names = {
        "role_base_data.fpb",
        "role_costlevelup_data.fpb",
        "role_incomelevelup_data.fpb",
        "battle_data.fpb",
        "language_data.fpb",
        "invest_data.fpb",
        "role_unlock_data.fpb",
        "reborn_data.fpb",
        "income_index_data.fpb",
        "cost_index_data.fpb",
        "unit_data.fpb",
        "drop_data.fpb",
        "item_data.fpb",
        "luckdraw_data.fpb",
        "rankinglist_data.fpb",
        "starindex_data.fpb",
        "starupgrade_data.fpb",
        "title_data.fpb",
        "task_data.fpb",
    };
    return names;
}

GameDataManager::GameDataManager()
{
    // The loader shows in the object tree as a persistent object, like the other process-wide services.
    engine::SceneManager::DontDestroyOnLoad(engine::GameObject::Create("GameDataManager"));
}

GameDataManager::~GameDataManager()
{
    // Takes back the unit names that BuildUnitNames handed to BigNumber, since their text comes
    // from a table this object owns.
    BigNumber::SetUnitNames({});
}

void GameDataManager::Init()
{
    // A second run would replace the tables and start every read again.
    if (m_isInit)
        return;
    InitData();
    m_isInit = true;
}

void GameDataManager::InitData()
{
    const auto& names = TableFileNames();
    InitArray(names[0], m_baseDataArray);
    InitArray(names[1], m_roleCostLevelUpDataArray);
    InitArray(names[2], m_roleIncomeLevelUpDataArray);
    InitArray(names[3], m_battleDataArray);
    // A callback runs as soon as its own table has loaded, in whatever order the reads finish, so
    // it must not look at any other table.
    InitArray(names[4], m_languageDataArray, [this] { BuildLanguageIndex(); });
    InitArray(names[5], m_investDataArray);
    InitArray(names[6], m_roleUnlockDataArray);
    InitArray(names[7], m_rebornDataArray, [this] { BuildJitianBounds(); });
    InitArray(names[8], m_incomeIndexDataArray);
    InitArray(names[9], m_costIndexDataArray);
    InitArray(names[10], m_unitDataArray, [this] { BuildUnitNames(); });
    InitArray(names[11], m_dropDataArray);
    InitArray(names[12], m_itemDataArray);
    InitArray(names[13], m_luckDrawDataArray);
    InitArray(names[14], m_rankListDataArray);
    InitArray(names[15], m_starIndexDataArray);
    InitArray(names[16], m_starUpgradeDataArray);
    InitArray(names[17], m_titleDataArray);
    InitArray(names[18], m_taskDataArray);
}

// Binds a table member to its file and starts the read. The closure refers to the member itself
// and is shared, because a retry runs the same one again. It takes the bytes by value, so each run
// works on its own copy.
template <typename TRoot>
void GameDataManager::InitArray(const char* fileName, ConfigTable<TRoot>& slot,
                                std::function<void()> onLoaded)
{
    slot = ConfigTable<TRoot>(fileName);
    // Listed before the read starts, because CheckLoad crosses the name off when the table is in
    // and takes an empty list as the end of loading.
    m_initDataNames.emplace_back(fileName);
    auto setArray = std::make_shared<SetArray>(
        [&slot, onLoaded = std::move(onLoaded)](std::vector<std::uint8_t> bytes, std::string& fault)
        {
            // The checksum comes first and the callback last, so no index is built from bytes that
            // either step refused.
            if (!TableChecksum::Open(bytes, fault) || !slot.Load(std::move(bytes), fault))
                return false;
            if (onLoaded)
                onLoaded();
            return true;
        });
    LoadBytesByWebRequest(fileName, std::move(setArray));
}

void GameDataManager::LoadBytesByWebRequest(const std::string& fileName, std::shared_ptr<SetArray> setArray)
{
    // The weak pointer expires with this object. A read that finishes later returns before it
    // touches `this` or the table the closure refers to.
    std::weak_ptr<int> alive = m_alive;
    engine::Runtime::Assets().ReadAsync(
        MyUtils::AppAssetsPath() + std::string(DATA_FOLDER) + fileName,
        [this, alive, fileName, setArray](const engine::AssetReadResult& result)
        {
            if (alive.expired())
                return;
            OnTableRead(fileName, setArray, result.bytes, result.error);
        });
}

// Ends one read. A read error and a refusal by setArray are counted alike as a failed read of the
// file; only a refusal gets the path put in front here.
void GameDataManager::OnTableRead(const std::string& fileName, const std::shared_ptr<SetArray>& setArray,
                                  const std::vector<std::uint8_t>& bytes, std::string fault)
{
    if (fault.empty())
    {
        if ((*setArray)(bytes, fault))
        {
            // An entry exists only when an earlier read of this file failed, so a table that loads
            // at the first try logs nothing.
            if (const auto it = m_loadFaults.find(fileName); it != m_loadFaults.end())
                engine::Log::Info("{}{}: loaded after {} failed reads", DATA_FOLDER, fileName,
                                  it->second.second);
            CheckLoad(fileName);
            return;
        }
        fault = std::string(DATA_FOLDER) + fileName + ": " + fault;
    }
    // Retried at once: the game cannot start without every table. The log gets the fault once per file
    // (again only if it changes), not once per retry.
    auto& [lastFault, failures] = m_loadFaults[fileName];
    ++failures;
    // The failure that brings the count to READ_ATTEMPTS starts no further read. The name then
    // stays in m_initDataNames, so the completion event is not posted. If several files give up,
    // m_loadFailure keeps the fault of the first.
    if (failures >= READ_ATTEMPTS)
    {
        engine::Log::Error("{}; gave up after {} reads, the game cannot start without it", fault, failures);
        if (m_loadFailure.empty())
            m_loadFailure = fault;
        return;
    }
    if (fault != lastFault)
    {
        engine::Log::Error("{} (reading it again)", fault);
        lastFault = fault;
    }
    LoadBytesByWebRequest(fileName, setArray);
}

void GameDataManager::CheckLoad(const std::string& name)
{
    if (const auto it = std::find(m_initDataNames.begin(), m_initDataNames.end(), name);
        it != m_initDataNames.end())
        m_initDataNames.erase(it);
    if (!m_initDataNames.empty() || m_isInitComplete)
        return;
    // The cards are built and the flag is set before the event goes out, so whoever reacts to it
    // finds both ready. GetRoleMaxLevel also keeps its answers only once the flag is set.
    InitRoleCardData();
    m_isInitComplete = true;
    EventManager::GetInstance().PostEvent(GE_DATA_INIT_COMPLETE);
}

namespace
{
// Keys are a few bytes to a few dozen: read in words, never past their end, and never through a call.
std::uint64_t Read64(const char* p)
{
    // Copied rather than read through a cast pointer, since a key may start at any address. The
    // caller must have eight readable bytes at p.
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint32_t Read32(const char* p)
{
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Multiplying by an odd number and folding the high half onto the low are both reversible modulo
// 2^64, so two different inputs never give the same result.
std::uint64_t Mix(std::uint64_t h)
{
    h *= 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 32);
}

std::size_t LanguageKeyHash(std::string_view key)
{
    const char* p = key.data();
    std::size_t n = key.size();
    // Starting from the length keeps apart keys whose tails read the same: "a" and "aaa" both give
    // the byte 'a' three times below.
    std::uint64_t h = n;
    // Stops at eight bytes or fewer, so a key that is not empty always leaves a tail of one to
    // eight bytes.
    for (; n > 8; p += 8, n -= 8)
        h = Mix(h ^ Read64(p));
    std::uint64_t tail = 0;
    // Two four-byte reads cover four to eight bytes by overlapping. A 13-byte key leaves five
    // after the loop, read as bytes 0-3 and 1-4 of the rest. A shorter tail takes its first,
    // middle and last byte, which is all of it.
    if (n >= 4)
        tail = Read32(p) | static_cast<std::uint64_t>(Read32(p + n - 4)) << 32;
    else if (n > 0)
        tail = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
               static_cast<unsigned char>(p[n - 1]) << 16;
    // The last step spreads every bit over the low ones the mask keeps (a plain multiply leaves the
    // low bits to the low bits and clustered the shipped keys into probe runs of dozens).
    h ^= tail;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::size_t>(h ^ (h >> 33));
}

// Compares in the same strides as LanguageKeyHash. The lengths must be equal before any word is
// read, as both keys are read with one count. The overlapping last reads cover the whole tail:
// with six bytes left they take 0-3 and 2-5.
bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    std::size_t n = a.size();
    for (; n > 8; p += 8, q += 8, n -= 8)
        if (Read64(p) != Read64(q))
            return false;
    if (n >= 4)
        return Read32(p) == Read32(q) && Read32(p + n - 4) == Read32(q + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}
} // namespace

// Builds an open-addressing hash table over the language rows: a key goes into the slot its hash
// names, or the next free one after it, wrapping at the end. GetLanguageByKey must probe in the
// same way.
void GameDataManager::BuildLanguageIndex()
{
    // A power of two lets the mask stand in for a modulo, and twice the row count leaves at least
    // half the slots free, so every probe ends at an empty one. With 100 rows the capacity doubles
    // from 16 up to 256.
    std::size_t capacity = 16;
    while (capacity < 2 * static_cast<std::size_t>(m_languageDataArray.ItemsLength()))
        capacity *= 2;
    m_languageIndex.assign(capacity, LanguageSlot());
    const std::size_t mask = capacity - 1;
    for (const auto& row : m_languageDataArray)
    {
        const auto* key = row.Key();
        if (!key)
            continue;
        // The slot keeps this view and the row's address, not a copy of the text, so the index is
        // valid only as long as the table's data stays where it is.
        const std::string_view view(key->c_str(), key->size());
        for (std::size_t i = LanguageKeyHash(view) & mask;; i = (i + 1) & mask)
        {
            LanguageSlot& slot = m_languageIndex[i];
            if (!slot.row)
            {
                slot = {view, &row};
                break;
            }
            if (slot.key == view)
                break; // keeps the first
        }
    }
}

// Turns each row's two limits into BigNumber pairs once, so a lookup only compares. Entry j
// belongs to row j, which GetJitianData relies on to get from a bracket back to its row.
void GameDataManager::BuildJitianBounds()
{
    m_jitianBounds.clear();
    for (const auto& row : m_rebornDataArray)
        m_jitianBounds.emplace_back(BigNumber::GetBigNumber(row.IncomeMinParam(), row.IncomeMinZeroNum()),
                                    BigNumber::GetBigNumber(row.IncomeMaxParam(), row.IncomeMaxZeroNum()));
    // True when every bracket has a width and ends no later than the next begins. Brackets 10-20
    // and 20-30 pass; 10-25 and 20-30 overlap, so the lookup falls back to a scan in row order.
    m_jitianOrdered = true;
    for (std::size_t j = 0; j < m_jitianBounds.size() && m_jitianOrdered; ++j)
    {
        const auto& [lower, upper] = m_jitianBounds[j];
        m_jitianOrdered =
            upper > lower && (j + 1 == m_jitianBounds.size() || !(upper > m_jitianBounds[j + 1].first));
    }
}

void GameDataManager::BuildUnitNames()
{
    // Ids past this are no unit a double can reach (1000^103 is beyond one); a row there is skipped, so
    // a broken id cannot make the index huge.
    constexpr std::int32_t MAX_UNIT_ID = 4096;
    m_unitNames.clear();
    for (const auto& row : m_unitDataArray)
    {
        if (row.ID() < 0 || row.ID() > MAX_UNIT_ID)
        {
            engine::Log::Warning("{}{}: unit row {} is out of range, skipped", DATA_FOLDER,
                                 m_unitDataArray.FileName(), row.ID());
            continue;
        }
        const auto id = static_cast<std::size_t>(row.ID());
        // The position is the id, and rows may come in any order. Ids 0 and 3 alone give four
        // entries, with empty names at 1 and 2.
        if (id >= m_unitNames.size())
            m_unitNames.resize(id + 1);
        // The first name that is not empty wins; a later row with the same id only fills a gap.
        if (row.Unit() && m_unitNames[id].empty())
            m_unitNames[id] = std::string_view(row.Unit()->c_str(), row.Unit()->size());
    }
    BigNumber::SetUnitNames(m_unitNames);
}

// --- Table lookups

bool GameDataManager::FirstMiss(std::string_view what, std::int64_t key) const
{
    // Remembers the pair of text and key and is true only the first time it is seen, so a lookup
    // repeated on every frame logs its miss once.
    return m_loggedMisses.emplace(std::string(what), key).second;
}

// Lets callers take a reference without a null check: a missing row is logged once and replaced by
// the empty row, so they must cope with its default values.
template <typename TRow>
const TRow& GameDataManager::RequiredRow(const TRow* row, std::string_view what, std::int64_t key) const
{
    if (row)
        return *row;
    if (FirstMiss(what, key))
        engine::Log::Error("{} Not Find:{}", what, key);
    return EmptyRow<TRow>();
}

const dataconfig::ROLE_BASE_DATA& GameDataManager::GetRoleBaseData(std::int32_t type) const
{
    return RequiredRow(m_baseDataArray.ItemsByKey(type), "GetRoleBaseData", type);
}

const dataconfig::ROLE_UNLOCK_DATA& GameDataManager::GetUnlockData(std::int32_t type) const
{
    return RequiredRow(m_roleUnlockDataArray.ItemsByKey(type), "GetUnlockData", type);
}

const dataconfig::INVEST_DATA& GameDataManager::GetInvestData(std::int32_t id) const
{
    return RequiredRow(m_investDataArray.ItemsByKey(id), "GetInvestData", id);
}

const dataconfig::BATTLE_DATA* GameDataManager::GetBattleDatById(std::int32_t id) const
{
    return m_battleDataArray.ItemsByKey(id);
}

// Finds the bracket that holds the total, with both limits exclusive, or null. With brackets 10-20
// and 20-30, a total of 25 is above both lower limits, so the last of them is tested and 30 > 25
// gives row 1. A total of 5 is above none and gives null.
const dataconfig::REBORN_DATA* GameDataManager::GetJitianData(const BigNumber& totalGold) const
{
    if (m_jitianOrdered)
    {
        // The lower bounds rise: the first one the total is not above ends the brackets that may hold it.
        const auto after = std::partition_point(m_jitianBounds.begin(), m_jitianBounds.end(),
                                                [&](const auto& bounds) { return totalGold > bounds.first; });
        if (after == m_jitianBounds.begin() || !(std::prev(after)->second > totalGold))
            return nullptr;
        return m_rebornDataArray.Items(static_cast<std::uint32_t>(std::prev(after) - m_jitianBounds.begin()));
    }
    // Brackets out of order or overlapping: the first one in row order that holds the total is
    // taken.
    for (std::size_t j = 0; j < m_jitianBounds.size(); ++j)
    {
        const auto& [lower, upper] = m_jitianBounds[j];
        if (totalGold > lower && upper > totalGold)
            return m_rebornDataArray.Items(static_cast<std::uint32_t>(j));
    }
    return nullptr;
}

std::string_view GameDataManager::GetBigNumberUnit(std::int32_t unit) const
{
    // A negative unit becomes a huge unsigned number, so the one comparison refuses it together
    // with ids past the end.
    const auto index = static_cast<std::uint64_t>(static_cast<std::int64_t>(unit));
    return index < m_unitNames.size() ? m_unitNames[index] : std::string_view();
}

const dataconfig::LUCKDRAW_DATA& GameDataManager::GetLuckDropData(std::int32_t id) const
{
    return RequiredRow(m_luckDrawDataArray.ItemsByKey(id), "GetLuckDropData", id);
}

const dataconfig::STARINDEX_DATA& GameDataManager::GetStarIndexData(std::int32_t id) const
{
    return RequiredRow(m_starIndexDataArray.ItemsByKey(id), "GetStarIndexData", id);
}

const dataconfig::ITEM_DATA& GameDataManager::GetItemData(std::int32_t id) const
{
    return RequiredRow(m_itemDataArray.ItemsByKey(id), "GetItemData", id);
}

const dataconfig::TITLE_DATA* GameDataManager::GetTitleDataById(std::int32_t id) const
{
    return m_titleDataArray.ItemsByKey(id);
}

const dataconfig::LANGUAGE_DATA* GameDataManager::GetLanguageByKey(std::string_view key) const
{
    // Before the language table is in there are no slots, and the mask below would wrap round to
    // the largest number.
    if (m_languageIndex.empty())
        return nullptr;
    const std::size_t mask = m_languageIndex.size() - 1;
    for (std::size_t i = LanguageKeyHash(key) & mask;; i = (i + 1) & mask)
    {
        const LanguageSlot& slot = m_languageIndex[i];
        // An empty slot ends the probe as a miss and returns its null row: entries are not removed
        // one by one, so the key would have been placed here at the latest.
        if (!slot.row || SameKey(slot.key, key))
            return slot.row;
    }
}

// --- Role level tables

const std::vector<std::int32_t>& GameDataManager::GetCostIndexList()
{
    // Filled by the first call that finds rows. A call made before the table has loaded leaves the
    // cache empty, so the next one tries again.
    if (m_costIndexCache.empty())
        for (const auto& row : m_costIndexDataArray)
            m_costIndexCache.push_back(row.LevelDifference());
    return m_costIndexCache;
}

const std::vector<std::int32_t>& GameDataManager::GetIncomeIndexList()
{
    if (m_incomeIndexCache.empty())
        for (const auto& row : m_incomeIndexDataArray)
            m_incomeIndexCache.push_back(row.LevelDifference());
    return m_incomeIndexCache;
}

// Walks the steps until their sum reaches the level; the step's position, counted from 1, is the
// segment. With steps 10, 15 and 25, level 12 is beyond 10 but within 25, which gives base + 2.
std::int64_t GameDataManager::GetLevelDataId(std::int32_t type, std::int32_t level,
                                             const std::vector<std::int32_t>& levelDifference)
{
    const std::int64_t base = static_cast<std::int64_t>(type) * ROLE_ID_BASE;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < levelDifference.size(); ++i)
    {
        sum += levelDifference[i];
        if (sum >= level)
            return base + static_cast<std::int64_t>(i) + 1;
    }
    const auto n = static_cast<std::int64_t>(levelDifference.size());
    const std::int64_t last = levelDifference.empty() ? 0 : levelDifference.back();
    // Past the listed steps the last one repeats. With steps 10, 15 and 25, level 80 is 30 above
    // the sum of 50, and 30 / 25 gives 1, so the id is base + 3 + 1 + 1. No steps, or a last step
    // of zero, must not reach the division.
    const std::int64_t q = last == 0 ? 0 : (level - sum) / last;
    return base + n + q + 1;
}

std::vector<std::int64_t> GameDataManager::RunningSums(const std::vector<std::int32_t>& levelDifference)
{
    std::vector<std::int64_t> sums;
    sums.reserve(levelDifference.size());
    std::int64_t sum = 0;
    for (const std::int32_t step : levelDifference)
    {
        // The binary search needs sums that rise strictly. One step below 1 therefore empties the
        // whole result, and GetLevelDataId goes back to walking the steps.
        if (step < 1)
            return {};
        sum += step;
        sums.push_back(sum);
    }
    return sums;
}

std::int64_t GameDataManager::GetLevelDataId(std::int32_t type, std::int32_t level,
                                             const std::vector<std::int32_t>& levelDifference,
                                             const std::vector<std::int64_t>& sums)
{
    // Sums that do not match the steps, or a level beyond the last sum, are left to the walk,
    // which also handles the repeating last step.
    if (sums.size() != levelDifference.size() || sums.empty() || level > sums.back())
        return GetLevelDataId(type, level, levelDifference);
    // The first running sum that reaches the level is the walk's answer.
    const auto it = std::lower_bound(sums.begin(), sums.end(), static_cast<std::int64_t>(level));
    return static_cast<std::int64_t>(type) * ROLE_ID_BASE + (it - sums.begin()) + 1;
}

// Returns the row with the id or, failing that, the closest earlier row of the same role, so a
// level past the table's end still gets figures. A role with no such row gets the empty row.
template <typename TTable>
const typename TTable::Row& GameDataManager::FindSegmentRow(const TTable& table, std::int32_t type,
                                                            std::int32_t level, std::int64_t id) const
{
    if (const auto* row = table.ItemsByKey(id))
        return *row;
    const auto* lower = table.ItemsAtOrBelowKey(id);
    // A role's ids lie above type * ROLE_ID_BASE. A nearest row at or below that belongs to
    // another role and must not stand in.
    const bool sameRole = lower && lower->Id() > static_cast<std::int64_t>(type) * ROLE_ID_BASE;
    // Logged once per row that stands in (or per role without rows), not once per missing id: past a
    // role's last row every further segment is missing, and a "max" walk asks thousands of them.
    const std::int64_t standIn = sameRole ? lower->Id() : static_cast<std::int64_t>(type) * ROLE_ID_BASE;
    if (FirstMiss(table.FileName(), standIn))
    {
        if (sameRole)
            engine::Log::Error("{}: no row {} for role {} level {}; using row {} (for this and any further "
                               "missing row it stands in for)",
                               table.FileName(), id, type, level, lower->Id());
        else
            engine::Log::Error("{}: no row {} for role {} level {}, nor any earlier row of that role",
                               table.FileName(), id, type, level);
    }
    return sameRole ? *lower : EmptyRow<typename TTable::Row>();
}

const dataconfig::ROLE_COSTLEVELUP_DATA& GameDataManager::GetRoleCostLevelUpData(std::int32_t type,
                                                                                 std::int32_t level)
{
    const auto& steps = GetCostIndexList();
    // The sums are built once the step list has been filled: until then the sizes differ, or both
    // are empty.
    if (m_costIndexSums.size() != steps.size())
        m_costIndexSums = RunningSums(steps);
    return FindSegmentRow(m_roleCostLevelUpDataArray, type, level,
                          GetLevelDataId(type, level, steps, m_costIndexSums));
}

const dataconfig::ROLE_INCOMELEVELUP_DATA& GameDataManager::GetRoleIncomeLevelUpData(std::int32_t type,
                                                                                     std::int32_t level)
{
    const auto& steps = GetIncomeIndexList();
    if (m_incomeIndexSums.size() != steps.size())
        m_incomeIndexSums = RunningSums(steps);
    return FindSegmentRow(m_roleIncomeLevelUpDataArray, type, level,
                          GetLevelDataId(type, level, steps, m_incomeIndexSums));
}

template <typename TTable>
void GameDataManager::CheckSegment(const TTable& table, const typename TTable::Row& row) const
{
    // The prefix keeps these reports apart from FindSegmentRow's, which use the bare file name
    // with a row id as well; without it one report could silence the other.
    if (row.LevelMax() < row.LevelMin() && FirstMiss("segment " + table.FileName(), row.Id()))
        engine::Log::Error("{}: row {} ends before it starts (LevelMin {}, LevelMax {})", table.FileName(),
                           row.Id(), row.LevelMin(), row.LevelMax());
}

// Remembers the role's last cost row. Neighbouring levels mostly share a segment, so a walk up the
// levels searches the table and checks the row only when the id changes.
const dataconfig::ROLE_COSTLEVELUP_DATA& GameDataManager::CostRow(std::int32_t type, std::int32_t level,
                                                                  RoleLevelCache& cache)
{
    const auto& steps = GetCostIndexList();
    if (m_costIndexSums.size() != steps.size())
        m_costIndexSums = RunningSums(steps);
    const std::int64_t id = GetLevelDataId(type, level, steps, m_costIndexSums);
    if (cache.m_costRow && cache.m_costId == id)
        return *cache.m_costRow;
    cache.m_costRow = &FindSegmentRow(m_roleCostLevelUpDataArray, type, level, id);
    // The id asked for is kept, not the row's own, so a row standing in for a missing one is also
    // found again without a search.
    cache.m_costId = id;
    CheckSegment(m_roleCostLevelUpDataArray, *cache.m_costRow);
    return *cache.m_costRow;
}

const dataconfig::ROLE_INCOMELEVELUP_DATA& GameDataManager::IncomeRow(std::int32_t type, std::int32_t level,
                                                                      RoleLevelCache& cache)
{
    const auto& steps = GetIncomeIndexList();
    if (m_incomeIndexSums.size() != steps.size())
        m_incomeIndexSums = RunningSums(steps);
    const std::int64_t id = GetLevelDataId(type, level, steps, m_incomeIndexSums);
    if (cache.m_incomeRow && cache.m_incomeId == id)
        return *cache.m_incomeRow;
    cache.m_incomeRow = &FindSegmentRow(m_roleIncomeLevelUpDataArray, type, level, id);
    cache.m_incomeId = id;
    CheckSegment(m_roleIncomeLevelUpDataArray, *cache.m_incomeRow);
    return *cache.m_incomeRow;
}

// Returns the value for a level, building it on the first request only. Levels from 0 up to
// DENSE_LEVEL_LIMIT live in pages that are made when needed; others, negative ones included, go
// into a map.
template <typename T>
template <typename F>
const T& GameDataManager::LevelPages<T>::Get(std::int32_t level, F&& build)
{
    if (level >= 0 && level < DENSE_LEVEL_LIMIT)
    {
        const auto index = static_cast<std::size_t>(level);
        const std::size_t page = index / PAGE_LEVELS;
        if (page >= m_pages.size())
            m_pages.resize(page + 1);
        // Pages are held by pointer, so growing the list moves the pointers and not the values.
        // References already returned stay valid.
        if (!m_pages[page])
            m_pages[page] = std::make_unique<Page>();
        std::optional<T>& slot = (*m_pages[page])[index % PAGE_LEVELS];
        if (!slot)
            slot.emplace(build());
        return *slot;
    }
    std::unique_ptr<T>& slot = m_sparse[level];
    if (!slot)
        slot = std::make_unique<T>(build());
    return *slot;
}

template <typename T> std::int32_t GameDataManager::LevelPages<T>::Highest() const
{
    std::int32_t highest = -1;
    // A level of zero or more in the map is at or past DENSE_LEVEL_LIMIT, thus above everything in
    // the pages, and the page loop is skipped. Negative levels leave the result at -1.
    for (const auto& [level, entry] : m_sparse)
        highest = std::max(highest, level);
    for (std::size_t page = m_pages.size(); page-- > 0 && highest < 0;)
        if (m_pages[page])
            for (std::size_t slot = PAGE_LEVELS; slot-- > 0;)
                if ((*m_pages[page])[slot])
                {
                    highest = static_cast<std::int32_t>(page * PAGE_LEVELS + slot);
                    break;
                }
    return highest;
}

std::int32_t GameDataManager::HighestBuiltLevel(std::int32_t type) const
{
    // Uses find, so asking about a role does not create a cache for it.
    const auto it = m_roleLevelUpDataCache.find(type);
    if (it == m_roleLevelUpDataCache.end())
        return -1;
    return std::max(it->second.m_levels.Highest(), it->second.m_costs.Highest());
}

// Joins the cost row and the income row of the level, each found through its own step list, since
// the two tables need not change segment at the same level.
const RoleLevelData& GameDataManager::GetRoleLevelUpData(std::int32_t type, std::int32_t level)
{
    RoleLevelCache& cache = m_roleLevelUpDataCache[type];
    return cache.m_levels.Get(
        level, [&]
        { return RoleLevelData(type, level, CostRow(type, level, cache), IncomeRow(type, level, cache)); });
}

// Costs have pages of their own, so summing the price of many levels touches only the cost table
// and builds no full level data.
const BigNumber& GameDataManager::GetLevelUpCost(std::int32_t type, std::int32_t level)
{
    RoleLevelCache& cache = m_roleLevelUpDataCache[type];
    return cache.m_costs.Get(level, [&]
                             { return RoleLevelData::GetLevelUpCost(level, CostRow(type, level, cache)); });
}

template <typename TTable>
std::int32_t GameDataManager::LastCoveredLevel(const TTable& table, std::int32_t type,
                                               const std::vector<std::int32_t>& steps,
                                               const std::vector<std::int64_t>& sums) const
{
    const std::int64_t base = static_cast<std::int64_t>(type) * ROLE_ID_BASE;
    const typename TTable::Row* last = nullptr;
    // Finds the role's highest row id. Both ends of the range are excluded, which keeps out the
    // rows of neighbouring roles.
    for (const auto& row : table)
        if (row.Id() > base && row.Id() < base + ROLE_ID_BASE && (!last || row.Id() > last->Id()))
            last = &row;
    if (!last)
        return 0;
    // Segment ids rise with the level, so the last level mapping to the last row is a binary search.
    std::int32_t low = 0;
    std::int32_t high = ROLE_LEVEL_LIMIT;
    while (low < high)
    {
        // Rounded up because low = middle must make progress: with low 4 and high 5 the middle is
        // 5, whereas rounding down would give 4 for ever.
        const std::int32_t middle = low + (high - low + 1) / 2;
        if (GetLevelDataId(type, middle, steps, sums) <= last->Id())
            low = middle;
        else
            high = middle - 1;
    }
    // A row that says it ends sooner ends there: past its LevelMax its ramp climbs beyond its own top.
    if (last->LevelMax() >= last->LevelMin() && last->LevelMax() < low)
        low = std::max(last->LevelMax(), 0);
    return low;
}

std::int32_t GameDataManager::GetRoleMaxLevel(std::int32_t type)
{
    RoleLevelCache& cache = m_roleLevelUpDataCache[type];
    // Zero means not worked out yet. The result is at least 1, so a kept answer is always
    // recognised.
    if (cache.m_maxLevel > 0)
        return cache.m_maxLevel;
    const auto& costSteps = GetCostIndexList();
    if (m_costIndexSums.size() != costSteps.size())
        m_costIndexSums = RunningSums(costSteps);
    const auto& incomeSteps = GetIncomeIndexList();
    if (m_incomeIndexSums.size() != incomeSteps.size())
        m_incomeIndexSums = RunningSums(incomeSteps);
    const std::int32_t cost = LastCoveredLevel(m_roleCostLevelUpDataArray, type, costSteps, m_costIndexSums);
    const std::int32_t income =
        LastCoveredLevel(m_roleIncomeLevelUpDataArray, type, incomeSteps, m_incomeIndexSums);
    // A level needs both a cost and an income row, so the shorter table decides: cost up to 300
    // and income up to 250 give 250.
    const std::int32_t top = std::max(std::min(cost, income), 1);
    // Before the tables are in there is nothing to cover; the answer is kept only once they are.
    if (m_isInitComplete)
        cache.m_maxLevel = top;
    return top;
}

// --- Role cards

void GameDataManager::InitRoleCardData()
{
    for (const auto& row : m_starUpgradeDataArray)
    {
        // Rows are grouped by Cost(), the same number GetRoleCardLevelData looks up as the item
        // id. try_emplace leaves an existing card alone, so each further row of it is passed to
        // the same object.
        auto it = m_roleCardLevelCache.try_emplace(row.Cost(), row.Cost()).first;
        it->second.InitData(row);
    }
}

const RoleCardLevelData& GameDataManager::GetRoleCardLevelData(std::int32_t itemId)
{
    if (const auto it = m_roleCardLevelCache.find(itemId); it != m_roleCardLevelCache.end())
        return it->second;
    engine::Log::Error("{}: no rows for card {}", m_starUpgradeDataArray.FileName(), itemId);
    // Kept, so the card is logged once and later requests get the same empty card.
    return m_roleCardLevelCache.try_emplace(itemId, itemId).first->second;
}
