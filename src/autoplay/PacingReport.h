#pragma once
// The pacing report of a scripted run: one JSON object per line, each with its game time in seconds
// from the start of the run ("t") and in days ("day"). A line for each milestone as it happens (a role
// hired, a title, a battle milestone, a prestige with its multiplier and whether it kept the levels, a new
// ranking place) and a sample of gold, lifetime gold and income at each full game hour. Amounts are written
// as log10, which is what a chart of an idle game plots and what stays readable up to 10^306.

#include "core/IEventReceiver.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

class PacingReport : public IEventReceiver
{
public:
    static constexpr double SAMPLE_SECONDS = 3600.0;

    // Opens the file; false (with the reason in `error`) when it cannot be written.
    bool Open(const std::string& file, std::string& error);
    ~PacingReport() override;

    // The first line: what was run. The milestones count from here on.
    void Start(const std::string& policy, const std::string& sessions, double everySeconds, bool ads,
               std::optional<std::uint64_t> seed);
    // The game is closed from now on for `seconds` (play time is the run's time less these).
    void Away(double seconds);
    // Before each frame (and after an absence): the hourly samples due by `gameSeconds`.
    void Advance(double gameSeconds);
    // The last line, with the state at the end of the run; the file is then closed. False (with the
    // reason in `error`) when any line of the report could not be written (a full disk, say).
    bool Finish(double gameSeconds, std::string& error);

    void OnEvent(GameEvent& e) override;

private:
    void Line(const std::string& event, const std::string& fields);
    std::string State() const;

    std::ofstream m_out;
    std::string m_file;
    double m_now = 0.0;
    double m_nextSample = SAMPLE_SECONDS;
    std::int32_t m_place = 0;
    std::int32_t m_battles = 0;
    bool m_registered = false;
};
