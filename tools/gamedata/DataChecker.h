#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The built tables of one data build: the FlatBuffers bytes of each table and the source rows they were
// made from (row i of a table's Items came from source row i).
struct BuiltTables
{
    std::map<std::string, std::vector<uint8_t>> bytes;
    std::map<std::string, const SourceTable*> sources;
};

// Checks the built tables the way the game will read them: sorted unique keys, a cost and an income row
// with the right level range for every level a role can reach, references between tables, drop groups,
// star levels, prestige brackets and the orderings the features rely on. Every problem is reported with
// the source file, row and field; nothing stops at the first problem.
class DataChecker
{
public:
    DataChecker(const BuiltTables& tables, Diagnostics& diagnostics);

    void CheckAll();

    // The first price the unit table can no longer name: 1000^(last unit ID + 2).
    long double GetTopValue() const;
    // Language keys the game composes from table ids ("ItemName" + item id, ...), with the row that
    // makes the game ask for each.
    std::vector<std::pair<std::string, SourceLocation>> GetComposedTextKeys() const;

private:
    void CheckKeys(const std::string& stem);
    void CheckUnits();
    void CheckRoles();
    void CheckRoleLevels(int roleType, const SourceLocation& roleRow);
    void CheckStepLists();
    void CheckBattles();
    void CheckInvestments();
    void CheckReborn();
    void CheckItems();
    void CheckDrops();
    void CheckLuckDraws();
    void CheckRanking();
    void CheckStars();
    void CheckTitles();
    void CheckTasks();

    void CheckBuff(const std::string& stem, size_t row, int effect, double value, int zeros, int target);
    void CheckItemExists(const std::string& stem, size_t row, const std::string& field, int itemId);
    bool IsRole(int type) const;
    // Per role type the last level its price rows cover.
    std::map<int, int> RoleTopLevels() const;
    bool HasItem(int itemId) const;
    bool HasDrop(int dropId) const;

    SourceLocation Where(const std::string& stem, size_t row) const;
    SourceLocation TableWhere(const std::string& stem, const std::string& detail) const;
    const uint8_t* Bytes(const std::string& stem) const;

    const BuiltTables& m_tables;
    Diagnostics& m_diagnostics;
};
