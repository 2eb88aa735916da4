#pragma once
// The last prestiges, newest first, for the progress panel: when each was taken, how long its run
// lasted, the renown it added and the income multiplier before and after. At most MAX_ENTRIES are kept
// (the oldest goes); they are saved under SAVE_KEY as one line each. The start of the current run is
// saved beside them; for a save from before the history existed the caller says when its run began.
//
// A line that does not read (a hand-edited or damaged save) is dropped with a warning naming the key;
// the other lines are kept.

#include "core/BigNumber.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PrestigeHistory
{
public:
    static constexpr const char* SAVE_KEY = "prestige_history";
    static constexpr const char* SAVE_KEY_RUN_START = "prestige_run_start";
    static constexpr std::size_t MAX_ENTRIES = 20;

    struct Entry
    {
        // Ticks of the local clock.
        std::int64_t when = 0;
        std::int64_t runSeconds = 0;
        BigNumber renownGained;
        BigNumber multiplierBefore;
        BigNumber multiplierAfter;
    };

    // Reads the entries and the run start (written as `runStart` when absent).
    void Load(std::int64_t runStart);
    // A prestige at `now`: the new entry goes first, the run starts again. Written through the save
    // tools, so it lands in the same flush as the prestige itself.
    void Add(std::int64_t now, const BigNumber& renownGained, const BigNumber& multiplierBefore,
             const BigNumber& multiplierAfter);

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    std::int64_t GetRunStart() const { return m_runStart; }

    // One entry as its saved line, and back; false for a line that does not read.
    static std::string ToLine(const Entry& entry);
    static bool FromLine(const std::string& line, Entry& entry);

private:
    void Save() const;

    std::vector<Entry> m_entries;
    std::int64_t m_runStart = 0;
};
