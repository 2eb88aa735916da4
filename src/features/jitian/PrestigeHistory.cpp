/*
 * Keeps the finished runs in memory and mirrors them to the save as text, a line of eight
 * space-separated numbers per prestige. Load fills the list and the run start; Add measures the
 * run against that start, puts the entry in front and rewrites both keys. Load has to come first:
 * before it the list is empty and the run start is 0, so Add would time the run from tick 0 and
 * replace the saved history with a single entry.
 */
#include "features/jitian/PrestigeHistory.h"

#include "core/SaveDataTools.h"
#include "engine/Clock.h"
#include "engine/Log.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{

// Written with every digit a double holds, so a reload gives the same numbers.
void PutNumber(std::ostringstream& out, const BigNumber& n)
{
    char text[64];
    std::snprintf(text, sizeof text, " %.17g %d", n.GetNum(), n.GetUnit());
    out << text;
}

// Leaves n untouched unless both parts parse and the number is finite and not negative.
bool GetNumber(std::istringstream& in, BigNumber& n)
{
    double num = 0.0;
    int unit = 0;
    if (!(in >> num >> unit) || !std::isfinite(num) || num < 0.0)
        return false;
    n = BigNumber(num, unit);
    return true;
}

} // namespace

std::string PrestigeHistory::ToLine(const Entry& entry)
{
    std::ostringstream out;
    out << entry.when << ' ' << entry.runSeconds;
    PutNumber(out, entry.renownGained);
    PutNumber(out, entry.multiplierBefore);
    PutNumber(out, entry.multiplierAfter);
    return out.str();
}

bool PrestigeHistory::FromLine(const std::string& line, Entry& entry)
{
    std::istringstream in(line);
    // Parsed into a local, so a line that fails halfway leaves the caller's entry as it was.
    Entry e;
    if (!(in >> e.when >> e.runSeconds) || e.when < 0 || e.runSeconds < 0)
        return false;
    if (!GetNumber(in, e.renownGained) || !GetNumber(in, e.multiplierBefore) ||
        !GetNumber(in, e.multiplierAfter))
        return false;
    // Anything after the eighth number means the line has another shape, so it is refused rather
    // than read in part.
    std::string rest;
    if (in >> rest)
        return false;
    entry = e;
    return true;
}

void PrestigeHistory::Load(std::int64_t runStart)
{
    m_entries.clear();
    std::istringstream lines(SaveDataTools::GetString(SAVE_KEY, ""));
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counted before the blank check, so the warning gives the line's real position in the
        // saved text.
        ++number;
        if (line.empty())
            continue;
        Entry entry;
        if (!FromLine(line, entry))
        {
            engine::Log::Warning("save key \"{}\": line {} does not read; that prestige is left out",
                                 SAVE_KEY, number);
            continue;
        }
        if (m_entries.size() < MAX_ENTRIES)
            m_entries.push_back(entry);
    }
    if (SaveDataTools::HasKey(SAVE_KEY_RUN_START))
    {
        m_runStart = SaveDataTools::GetLong(SAVE_KEY_RUN_START, runStart);
    }
    else
    {
        // Saved at once, so the next Load takes this start and not the argument it is given then.
        m_runStart = runStart;
        SaveDataTools::SetLong(SAVE_KEY_RUN_START, m_runStart);
    }
}

void PrestigeHistory::Add(std::int64_t now, const BigNumber& renownGained, const BigNumber& multiplierBefore,
                          const BigNumber& multiplierAfter)
{
    Entry entry;
    entry.when = now;
    // A clock moved back makes no negative run.
    entry.runSeconds = now > m_runStart ? (now - m_runStart) / engine::TICKS_PER_SECOND : 0;
    entry.renownGained = renownGained;
    entry.multiplierBefore = multiplierBefore;
    entry.multiplierAfter = multiplierAfter;
    m_entries.insert(m_entries.begin(), entry);
    if (m_entries.size() > MAX_ENTRIES)
        m_entries.resize(MAX_ENTRIES);
    // Moved only after runSeconds was taken from the old start.
    m_runStart = now;
    SaveDataTools::SetLong(SAVE_KEY_RUN_START, m_runStart);
    Save();
}

void PrestigeHistory::Save() const
{
    std::string text;
    for (const Entry& entry : m_entries)
        text += ToLine(entry) + "\n";
    SaveDataTools::SetString(SAVE_KEY, text);
}
