#pragma once
// Every event id of the game. 10001..10005 are framework events, 1000001..1000025 game events.
// Stored and passed as 32-bit integers.

#include <cstdint>

enum GameEventId : std::int32_t
{
    GE_DATA_INIT_COMPLETE = 10001,
    GE_AD_PLAYING_CHANGED = 10002,
    GE_SAVE_DONE = 10003,
    GE_SAVE_BEGIN = 10004,
    // A flush was refused by the storage (SaveDataTools::SavesFailing); GE_SAVE_DONE follows the next good
    // one.
    GE_SAVE_FAILED = 10005,

    GE_GOLD_CHANGED = 1000001,
    GE_ROLE_UNLOCKED = 1000002,
    GE_ROLE_LEVEL_UP = 1000003,
    GE_LEVEL_UP_TYPE_CHANGED = 1000004,
    GE_INVEST_CHANGED = 1000005,
    GE_BATTLE_COMPLETED = 1000006,
    GE_DIAMOND_CHANGED = 1000007,
    GE_JITIAN_DONE = 1000008,
    GE_INVEST_VIEW_CLOSED = 1000009,
    GE_DOUBLE_GOLD_STATE_CHANGED = 1000010,
    GE_REWARD_REFRESH = 1000011,
    GE_REWARD_TIME_CHANGED = 1000012,
    GE_ITEM_CHANGED = 1000013,
    GE_ITEM_ADDED = 1000014,
    GE_ITEM_REDUCED = 1000015,
    GE_ROLE_CARD_LEVEL_UP = 1000016,
    GE_TITLE_CHANGED = 1000017,
    GE_GOLD_REWARDED = 1000018,
    GE_NEW_DAY = 1000019,
    GE_RANK_CHANGED = 1000020,
    GE_TASK_COMPLETED = 1000021,
    GE_MASTER_NAME_CHANGED = 1000022,
    GE_SIGN_CHANGED = 1000023,
    // The language or the number notation changed: every text on screen is written again.
    GE_TEXTS_CHANGED = 1000024,
    // A change of the double-gold time was saved (the offer, an absence): the time left is shown again at
    // once rather than at the main screen's next second.
    GE_DOUBLE_GOLD_TIME_SAVED = 1000025,
};
