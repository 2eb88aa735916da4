#pragma once
// The game state after a run as one JSON object, for scripts and the end-to-end tests:
//
//   {"gold": N, "totalGold": N, "incomePerSecond": N, "diamond": 0, "doubleGoldSeconds": 0.0,
//    "offlineGold": N or null, "offlineSeconds": 0,
//    "jitian": {"sl": N, "buff": N, "count": 0, "needGold": N},
//    "roles": [{"type": 1, "level": 1, "cycleSeconds": 1.0, "cycleProgress": 0.0}, ...],
//    "items": {"1": 2, ...},
//    "boxes": {"1": {"held": 0, "pledgeCount": 3}, ...}, "title": 1,
//    "ranking": {"place": 51, "fans": 1, "passed": [50, ...], "claimed": [50, ...]},
//    "tasks": {"beginGold": N, "list": [{"id": 1, "target": N, "progress": 0.5, "complete": false,
//              "claimed": false}, ...]},
//    "sign": {"day": "2026-01-01", "signed": false}, "rewardBox": {"ready": false, "secondsLeft": 10800},
//    "randomEvent": {"secondsToRoll": 60.0, "eventsThisRun": 0, "lastAdMinutes": 0},
//    "qte": {"count": 0, "shown": false},
//    "stats": {"playSeconds": 0.0, "bestIncome": N, "levelUps": 0, "boxesOpened": 0,
//              "incomeMultiplier": {"cards": N, "battles": N, "investments": N, "prestige": N,
//                                   "doubleGold": N}}}
//
// A big number N is {"num": mantissa, "unit": unit, "text": display text}, normalised; a mantissa that
// is not finite shows as null. Values that do not exist are null.

#include <iosfwd>
#include <nlohmann/json.hpp>

class BigNumber;

class StatePrinter
{
public:
    static nlohmann::json BigNumberJson(const BigNumber& number);
    // Null when the game managers were not initialised.
    static nlohmann::json BuildState();
    // One line; false (and nothing written) when the game had not finished starting.
    static bool Print(std::ostream& out);
};
