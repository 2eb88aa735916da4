#pragma once
// The buff lists of the three source systems, persisted whole under "buff_data". Within one list there is
// at most one buff per (kind, target): the product of everything added for that pair.

#include "economy/Buff.h"

#include <vector>

namespace savedata::buffs
{
struct BuffSaveDataT;
}

class BuffSaveData
{
public:
    std::vector<Buff> m_investBuffList;
    std::vector<Buff> m_battleBuffList;
    std::vector<Buff> m_cardBuffList;

    // The list of Invest, Battle or Card; null for any other system.
    std::vector<Buff>* GetList(Buff::BuffSystem buffSystem);
    const std::vector<Buff>* GetList(Buff::BuffSystem buffSystem) const;

    savedata::buffs::BuffSaveDataT ToRecord() const;
    // Each buff takes the system of the list it sits in. A gold or cost buff stored without its factor
    // reads as neutral, and two entries for one (kind, target) are merged, each with a warning.
    static BuffSaveData FromRecord(const savedata::buffs::BuffSaveDataT& record);
};
