#pragma once
// The one owner of the 19 config tables, and of what is derived from them: the per-level role values
// and the role card rows. Init reads every table file asynchronously; when the last one is in, the card
// cache is built and GE_DATA_INIT_COMPLETE is posted (delivered on the bus's next tick). The tables never
// change afterwards, so rows and references handed out stay valid for the whole run.
//
// Sections: set-up and loading / table lookups / role level tables / role cards.
//
// Loading: every file must end in the checksum trailer the data builder writes (TableChecksum) and its
// buffer must verify before it is read. A read that fails, a damaged file and one that does not verify
// are the same to the game: the file stays pending, the boot screen stays up and the read is issued
// again; the log names the file and the fault once, not on every retry. After READ_ATTEMPTS failed
// reads of one file the loader gives up: LoadFailure names the file and the fault, for the boot screen.
//
// Missing rows: required lookups never fail. A key without a row logs once (file and key) and gives an
// empty row, whose fields read 0 and whose texts are absent. Optional lookups return null.

#include "core/BigNumber.h"
#include "core/Singleton.h"
#include "data/RoleCardLevelData.h"
#include "data/RoleLevelData.h"
#include "data/tables/ConfigTables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class GameDataManager : public Singleton<GameDataManager>
{
    friend class Singleton<GameDataManager>;
    // GetInstance is the only way in.
    using Singleton<GameDataManager>::Instance;

public:
    static constexpr std::size_t TABLE_COUNT = 19;
    // Folder of the table files below the asset roots.
    static constexpr std::string_view DATA_FOLDER = "GameData/";
    // A role type's segment row ids are type × ROLE_ID_BASE + segment index.
    static constexpr std::int64_t ROLE_ID_BASE = 1000000;

    static GameDataManager& GetInstance() { return Instance(); }
    // The table files in load order.
    static const std::array<const char*, TABLE_COUNT>& TableFileNames();

    // --- Set-up and loading
    // Issues the reads of all tables in one go; a second call does nothing.
    void Init();
    bool IsInit() const { return m_isInit; }
    bool IsInitComplete() const { return m_isInitComplete; }
    // File names still being read.
    const std::vector<std::string>& PendingFiles() const { return m_initDataNames; }
    // A flaky read gets a few more tries; a missing or damaged file fails every one of them.
    static constexpr int READ_ATTEMPTS = 30;
    // "GameData/<file>: <fault>" of the first file that failed READ_ATTEMPTS reads; empty while none has.
    // The game cannot start then.
    const std::string& LoadFailure() const { return m_loadFailure; }

    // --- Table lookups
    // Logs "GetRoleBaseData Not Find:" + type (once per type) when the type has no row.
    const dataconfig::ROLE_BASE_DATA& GetRoleBaseData(std::int32_t type) const;
    const dataconfig::ROLE_UNLOCK_DATA& GetUnlockData(std::int32_t type) const;
    const dataconfig::INVEST_DATA& GetInvestData(std::int32_t id) const;
    const InvestDataTable& GetAllInvestData() const { return m_investDataArray; }
    const BattleDataTable& GetBattleDataArray() const { return m_battleDataArray; }
    const dataconfig::BATTLE_DATA* GetBattleDatById(std::int32_t id) const;
    // The first prestige bracket, in file order, whose lower bound is strictly below the total and whose
    // upper bound strictly above it. Null when none holds it (below, on a bound, above): with no bracket
    // the next prestige level cannot be computed, and the prestige refuses rather than guess one.
    const dataconfig::REBORN_DATA* GetJitianData(const BigNumber& totalGold) const;
    // Suffix of unit table row `unit` (1 is the suffix of 1000^2); empty when there is no such row.
    std::string_view GetBigNumberUnit(std::int32_t unit) const;
    const DropDataTable& GetDropDataArray() const { return m_dropDataArray; }
    const dataconfig::LUCKDRAW_DATA& GetLuckDropData(std::int32_t id) const;
    // Keyed by an 8-bit id: a type outside -128..127 has no row.
    const dataconfig::STARINDEX_DATA& GetStarIndexData(std::int32_t id) const;
    const dataconfig::ITEM_DATA& GetItemData(std::int32_t id) const;
    // Null when the item table has no such id.
    const dataconfig::ITEM_DATA* FindItemData(std::int32_t id) const
    {
        return m_itemDataArray.ItemsByKey(id);
    }
    const RankingListDataTable& GetRankingList() const { return m_rankListDataArray; }
    const dataconfig::TITLE_DATA* GetTitleDataById(std::int32_t id) const;
    const TaskDataTable& GetTaskDataArray() const { return m_taskDataArray; }
    // The first row in file order whose Key equals `key` exactly; null when none. Served from an index
    // built once when the table arrives, so a lookup does not walk the table.
    const dataconfig::LANGUAGE_DATA* GetLanguageByKey(std::string_view key) const;
    const LanguageDataTable& GetLanguageDataArray() const { return m_languageDataArray; }
    // True the first time a fault of a text is reported, so texts fetched every frame log it once.
    bool FirstTextFault(std::string_view key) const { return m_loggedTextFaults.emplace(key).second; }

    // --- Role level tables
    // LevelDifference of every index row in file order; built on first use, again while empty.
    const std::vector<std::int32_t>& GetCostIndexList();
    const std::vector<std::int32_t>& GetIncomeIndexList();
    // type × ROLE_ID_BASE + the 1-based segment of `level` in the step list. Past the list the last step
    // repeats, counted from the list's sum; an empty list or a last step of 0 stays on the segment after
    // the list. Levels of 0 and below fall in segment 1.
    static std::int64_t GetLevelDataId(std::int32_t type, std::int32_t level,
                                       const std::vector<std::int32_t>& levelDifference);
    // The same id from the list and its running sums (as built by RunningSums).
    static std::int64_t GetLevelDataId(std::int32_t type, std::int32_t level,
                                       const std::vector<std::int32_t>& levelDifference,
                                       const std::vector<std::int64_t>& sums);
    // Running sums of a step list; empty when a step is below 1.
    static std::vector<std::int64_t> RunningSums(const std::vector<std::int32_t>& levelDifference);
    // Segment rows of a (type, level). When the segment has no row, the nearest lower segment of the same
    // role is used (its ramp carries on), so a gap in the data never makes levels free; with no row at
    // all for the role an empty row is used. Either way the gap is logged once.
    // (The lookups below use running sums of the step list, which give the same ids in a binary search.)
    const dataconfig::ROLE_COSTLEVELUP_DATA& GetRoleCostLevelUpData(std::int32_t type, std::int32_t level);
    const dataconfig::ROLE_INCOMELEVELUP_DATA& GetRoleIncomeLevelUpData(std::int32_t type,
                                                                        std::int32_t level);
    // Built on first request and kept for the run; the same object comes back on every request.
    const RoleLevelData& GetRoleLevelUpData(std::int32_t type, std::int32_t level);
    // The level's m_levelUpCost, cached on its own: the bulk price walk asks thousands of levels and
    // needs only their price, not their income. Kept for the run.
    const BigNumber& GetLevelUpCost(std::int32_t type, std::int32_t level);
    // The top level of a role type: the last level that both its cost rows and its income rows cover
    // (the end of the role's last row of each, by the step lists and the row's LevelMax, whichever
    // comes first). The tables end where prices leave the unit table; past them a price would only
    // repeat the last row's ramp while gold keeps growing, so a role's levels end with its tables, and
    // the per-level caches above cannot outgrow them. At least 1: a role without rows keeps the level
    // it starts at. Found once per type, after loading.
    std::int32_t GetRoleMaxLevel(std::int32_t type);
    // No table reaches past this level, whatever its step lists and LevelMax say.
    static constexpr std::int32_t ROLE_LEVEL_LIMIT = (1 << 20) - 1;
    // The highest level of a role type whose values or price were built so far; -1 for none. What the
    // caches hold grows with it.
    std::int32_t HighestBuiltLevel(std::int32_t type) const;

    // --- Role cards
    // Groups the star-upgrade rows by card (their Cost); run once when loading completes.
    void InitRoleCardData();
    // A card id without rows logs once and gets an empty card, whose star levels all read as empty rows.
    const RoleCardLevelData& GetRoleCardLevelData(std::int32_t itemId);

    ~GameDataManager();

private:
    using SetArray = std::function<bool(std::vector<std::uint8_t> bytes, std::string& fault)>;

    // One role type's built levels: pages of consecutive levels for the usual range (the bulk price
    // walk asks thousands of consecutive levels, so one allocation serves a page of them), a map for
    // negative and very high levels. Entries are never moved.
    template <typename T> struct LevelPages
    {
        static constexpr std::size_t PAGE_LEVELS = 256;
        using Page = std::array<std::optional<T>, PAGE_LEVELS>;
        std::vector<std::unique_ptr<Page>> m_pages;
        std::unordered_map<std::int32_t, std::unique_ptr<T>> m_sparse;
        // The entry of a level, built by `build` the first time.
        template <typename F> const T& Get(std::int32_t level, F&& build);
        std::int32_t Highest() const;
    };
    struct RoleLevelCache
    {
        LevelPages<RoleLevelData> m_levels;
        LevelPages<BigNumber> m_costs;
        // The segment rows of the last level built, by segment id: consecutive levels mostly share
        // them, and the id alone is cheaper to find than the row.
        std::int64_t m_costId = 0;
        const dataconfig::ROLE_COSTLEVELUP_DATA* m_costRow = nullptr;
        std::int64_t m_incomeId = 0;
        const dataconfig::ROLE_INCOMELEVELUP_DATA* m_incomeRow = nullptr;
        // GetRoleMaxLevel's answer; 0 until found.
        std::int32_t m_maxLevel = 0;
    };
    static constexpr std::int32_t DENSE_LEVEL_LIMIT = 1 << 20;

    GameDataManager();

    void InitData();
    template <typename TRoot>
    void InitArray(const char* fileName, ConfigTable<TRoot>& slot, std::function<void()> onLoaded = {});
    void LoadBytesByWebRequest(const std::string& fileName, std::shared_ptr<SetArray> setArray);
    void OnTableRead(const std::string& fileName, const std::shared_ptr<SetArray>& setArray,
                     const std::vector<std::uint8_t>& bytes, std::string fault);
    void CheckLoad(const std::string& name);

    void BuildLanguageIndex();
    void BuildJitianBounds();
    void BuildUnitNames();

    template <typename TTable>
    const typename TTable::Row& FindSegmentRow(const TTable& table, std::int32_t type, std::int32_t level,
                                               std::int64_t id) const;
    // A level's segment rows through the cache's memo, each checked (and a broken one logged) once.
    const dataconfig::ROLE_COSTLEVELUP_DATA& CostRow(std::int32_t type, std::int32_t level,
                                                     RoleLevelCache& cache);
    const dataconfig::ROLE_INCOMELEVELUP_DATA& IncomeRow(std::int32_t type, std::int32_t level,
                                                         RoleLevelCache& cache);
    // The last level the role's rows of one table cover; 0 when the role has none.
    template <typename TTable>
    std::int32_t LastCoveredLevel(const TTable& table, std::int32_t type,
                                  const std::vector<std::int32_t>& steps,
                                  const std::vector<std::int64_t>& sums) const;
    template <typename TTable> void CheckSegment(const TTable& table, const typename TTable::Row& row) const;
    template <typename TRow>
    const TRow& RequiredRow(const TRow* row, std::string_view what, std::int64_t key) const;
    // True the first time a (what, key) pair is seen, so each gap in the data is logged once.
    bool FirstMiss(std::string_view what, std::int64_t key) const;

    bool m_isInit = false;
    bool m_isInitComplete = false;
    std::vector<std::string> m_initDataNames;
    RoleBaseDataTable m_baseDataArray;
    RoleCostLevelUpDataTable m_roleCostLevelUpDataArray;
    RoleIncomeLevelUpDataTable m_roleIncomeLevelUpDataArray;
    BattleDataTable m_battleDataArray;
    LanguageDataTable m_languageDataArray;
    InvestDataTable m_investDataArray;
    RoleUnlockDataTable m_roleUnlockDataArray;
    RebornDataTable m_rebornDataArray;
    IncomeIndexDataTable m_incomeIndexDataArray;
    CostIndexDataTable m_costIndexDataArray;
    UnitDataTable m_unitDataArray;
    DropDataTable m_dropDataArray;
    ItemDataTable m_itemDataArray;
    LuckDrawDataTable m_luckDrawDataArray;
    RankingListDataTable m_rankListDataArray;
    StarIndexDataTable m_starIndexDataArray;
    StarUpgradeDataTable m_starUpgradeDataArray;
    TitleDataTable m_titleDataArray;
    TaskDataTable m_taskDataArray;
    std::unordered_map<std::int32_t, RoleLevelCache> m_roleLevelUpDataCache;
    std::vector<std::int32_t> m_costIndexCache;
    std::vector<std::int32_t> m_incomeIndexCache;
    // Running sums of the two step lists, so a level's segment is a binary search rather than a walk of
    // the list: the "max" price asks thousands of new levels in a row. Empty while a list has a step
    // below 1 (then the sums would not rise and the plain walk answers).
    std::vector<std::int64_t> m_costIndexSums;
    std::vector<std::int64_t> m_incomeIndexSums;
    std::unordered_map<std::int32_t, RoleCardLevelData> m_roleCardLevelCache;

    // Key to its first row in file order; the views point into the language table's bytes. Open
    // addressing over a power-of-two table at most half full, so a lookup hashes once and divides never;
    // a slot without a row is free.
    struct LanguageSlot
    {
        std::string_view key;
        const dataconfig::LANGUAGE_DATA* row = nullptr;
    };
    std::vector<LanguageSlot> m_languageIndex;
    // Each prestige bracket's bounds, built once from the table.
    std::vector<std::pair<BigNumber, BigNumber>> m_jitianBounds;
    // Each bracket ends at or below the next one's start (as the shipped table does): then at most one
    // bracket holds a total, the one with the last lower bound below it, and a binary search finds the
    // answer of the walk in file order. The scripted player asks every second.
    bool m_jitianOrdered = false;
    // Unit suffixes by row id, so a number's text finds its suffix by index; installed in BigNumber while
    // this manager lives. The views point into the unit table's bytes.
    std::vector<std::string_view> m_unitNames;
    // Per file: the last fault logged and how many reads failed, so a retry loop logs a fault once.
    std::map<std::string, std::pair<std::string, int>> m_loadFaults;
    std::string m_loadFailure;
    mutable std::set<std::pair<std::string, std::int64_t>> m_loggedMisses;
    mutable std::set<std::string, std::less<>> m_loggedTextFaults;
    // Completions of reads still in flight hold a weak reference; once this manager is gone they do nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
