/*
 * Passes typed values between the game and the preferences store and decides when the store is
 * flushed. A read goes through Stored, which checks the kind, and for some getters through a
 * finite or range check; a value that fails becomes the caller's default. A write puts the value
 * in the store and raises the dirty flag. Update, the end of the outermost OneFlush or a direct
 * call then leads to Save, which flushes, puts the flush off, or keeps the changes pending after a
 * refusal. The flags and counters are static, so all callers share them.
 */
#include "core/SaveDataTools.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"

#include <cmath>
#include <iterator>
#include <spdlog/fmt/fmt.h>
#include <type_traits>
#include <utility>

namespace
{

[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { SaveDataTools::ResetForTests(); });

engine::IPrefsStore& Store()
{
    return engine::Runtime::Prefs();
}

// 1 January of year 10000, the first moment a date-time cannot hold.
constexpr std::int64_t END_OF_TICKS = 3155378976000000000;

// How a stored kind is named in a warning, by its index in engine::PrefsValue.
const char* KindName(std::size_t index)
{
    // The order follows the alternatives of engine::PrefsValue, since the variant's index picks
    // the name: a stored double has index 4 and reads "a double".
    static constexpr const char* NAMES[] = {"a bool",   "a 32-bit integer", "a float", "a 64-bit integer",
                                            "a double", "a text",           "bytes"};
    return index < std::size(NAMES) ? NAMES[index] : "of an unknown kind";
}

template <class T> std::string DefaultText(const T& value)
{
    // GetBytes passes an empty default, so the fixed text is true for it.
    if constexpr (std::is_same_v<T, engine::Bytes>)
        return "of no bytes";
    else if constexpr (std::is_same_v<T, std::string>)
        return fmt::format("\"{}\"", value);
    else
        return fmt::format("{}", value);
}

// The value under key when it is of kind T. One of another kind is refused with a warning naming the key
// (a diamond count stored as a double is a fault, not an absent key) and reads as nothing.
template <class T> std::optional<T> Stored(const std::string& key, const T& defaultValue)
{
    std::optional<engine::PrefsValue> value = Store().Get(key);
    if (!value)
        return std::nullopt;
    // The kind must match exactly, with no widening: a key written by SetInt and read by GetLong
    // is refused, though the number would fit.
    if (T* typed = std::get_if<T>(&*value))
        return std::move(*typed);
    SaveDataTools::RefuseLoaded(key,
                                fmt::format("stored value is {}, not {}", KindName(value->index()),
                                            KindName(engine::PrefsValue(T{}).index())),
                                DefaultText(defaultValue));
    return std::nullopt;
}

// Both bounds are allowed, and the default is not checked against them. With a default of 1 and a
// range of 0 to 10, a stored 10 is returned and a stored 11 gives 1. An empty stored means absent
// or already refused by Stored, so it gets no second warning.
template <class T> T InRange(const std::string& key, std::optional<T> stored, T defaultValue, T min, T max)
{
    if (!stored)
        return defaultValue;
    if (!(*stored >= min && *stored <= max)) // also false for NaN
    {
        SaveDataTools::RefuseLoaded(key,
                                    fmt::format("stored value {} is outside {} to {}", *stored, min, max),
                                    fmt::format("{}", defaultValue));
        return defaultValue;
    }
    return *stored;
}

template <class T> T Finite(const std::string& key, std::optional<T> stored, T defaultValue)
{
    if (!stored)
        return defaultValue;
    if (!std::isfinite(*stored))
    {
        SaveDataTools::RefuseLoaded(key, fmt::format("stored value {} is not finite", *stored),
                                    fmt::format("{}", defaultValue));
        return defaultValue;
    }
    return *stored;
}

} // namespace

std::set<std::string>& SaveDataTools::RefusedKeys()
{
    static std::set<std::string> keys;
    return keys;
}

void SaveDataTools::RefuseLoaded(const std::string& key, const std::string& what,
                                 const std::string& defaultText)
{
    if (!RefusedKeys().insert(key).second)
        return;
    engine::Log::Warning("save key \"{}\": {}; using the default {}", key, what, defaultText);
}

bool SaveDataTools::CheckWritable(const std::string& key, double val)
{
    // The setters ask this before they touch anything, so a refused write leaves the store, the
    // refusal mark and the dirty flag as they were.
    if (std::isfinite(val))
        return true;
    engine::Log::Error("save key \"{}\": refused to write {}, which is not finite; the stored value stays",
                       key, val);
    return false;
}

bool SaveDataTools::HasKey(const std::string& key)
{
    return Store().HasKey(key);
}

bool SaveDataTools::GetBool(const std::string& key, bool defaultValue)
{
    return Stored(key, defaultValue).value_or(defaultValue);
}

std::int32_t SaveDataTools::GetInt(const std::string& key, std::int32_t defaultValue)
{
    return Stored(key, defaultValue).value_or(defaultValue);
}

std::int32_t SaveDataTools::GetInt(const std::string& key, std::int32_t defaultValue, std::int32_t min,
                                   std::int32_t max)
{
    return InRange(key, Stored(key, defaultValue), defaultValue, min, max);
}

float SaveDataTools::GetFloat(const std::string& key, float defaultValue)
{
    return Finite(key, Stored(key, defaultValue), defaultValue);
}

float SaveDataTools::GetFloat(const std::string& key, float defaultValue, float min, float max)
{
    // Finite is not needed here: NaN fails the range test, and so does an infinity when the bounds
    // are finite.
    return InRange(key, Stored(key, defaultValue), defaultValue, min, max);
}

double SaveDataTools::GetDouble(const std::string& key, double defaultValue)
{
    return Finite(key, Stored(key, defaultValue), defaultValue);
}

std::int64_t SaveDataTools::GetLong(const std::string& key, std::int64_t defaultValue)
{
    return Stored(key, defaultValue).value_or(defaultValue);
}

std::int64_t SaveDataTools::GetLong(const std::string& key, std::int64_t defaultValue, std::int64_t min,
                                    std::int64_t max)
{
    return InRange(key, Stored(key, defaultValue), defaultValue, min, max);
}

std::string SaveDataTools::GetString(const std::string& key, const std::string& defaultValue)
{
    return Stored(key, defaultValue).value_or(defaultValue);
}

double SaveDataTools::GetDouble(const std::string& key, double defaultValue, double min, double max)
{
    return InRange(key, Stored(key, defaultValue), defaultValue, min, max);
}

std::int64_t SaveDataTools::GetDateTime(const std::string& key, std::int64_t dataTime)
{
    // The bounds are inclusive, so the last tick before END_OF_TICKS is the highest accepted.
    // dataTime itself is returned unchecked, even when it lies outside them.
    return GetLong(key, dataTime, 0, END_OF_TICKS - 1);
}

BigNumber SaveDataTools::GetBigNumber(const std::string& key, double number, int unit, bool nonNegative)
{
    // With a default of 5 at unit 2, a stored mantissa of 3 without a unit gives 3 at unit 2. A
    // stored 3 at unit 2000000 gives 5 at unit 2, because a fault in one part discards both.
    const double num = Stored(key, number).value_or(number);
    const std::int32_t u = Stored(BigNumber::GetKeyUnit(key), unit).value_or(unit);
    std::string fault;
    if (!std::isfinite(num))
        fault = fmt::format("stored mantissa {} is not finite", num);
    else if (u < -MAX_SAVED_UNIT || u > MAX_SAVED_UNIT)
        fault = fmt::format("stored unit {} is beyond {}", u, MAX_SAVED_UNIT);
    else if (nonNegative && num < 0.0)
        fault = fmt::format("stored value {} is below 0", num);
    if (fault.empty())
        return BigNumber(num, u);
    RefuseLoaded(key, fault, fmt::format("{} at unit {}", number, unit));
    return BigNumber(number, unit);
}

std::vector<std::uint8_t> SaveDataTools::GetBytes(const std::string& key)
{
    return Stored(key, engine::Bytes{}).value_or(engine::Bytes{});
}

void SaveDataTools::SetBool(const std::string& key, bool val)
{
    RefusedKeys().erase(key);
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetInt(const std::string& key, std::int32_t val)
{
    RefusedKeys().erase(key);
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetFloat(const std::string& key, float val)
{
    if (!CheckWritable(key, val))
        return;
    RefusedKeys().erase(key);
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetDouble(const std::string& key, double val)
{
    if (!CheckWritable(key, val))
        return;
    RefusedKeys().erase(key);
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetLong(const std::string& key, std::int64_t val)
{
    RefusedKeys().erase(key);
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetString(const std::string& key, const std::string& val)
{
    RefusedKeys().erase(key);
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetDateTime(const std::string& key, std::int64_t val)
{
    SetLong(key, val);
}

void SaveDataTools::SetBigNumber(const std::string& key, const BigNumber& val)
{
    if (!CheckWritable(key, val.GetNum()))
        return;
    RefusedKeys().erase(key);
    Store().Set(key, val.GetNum());
    // Cast so that the unit is stored as a 32-bit integer, the one kind GetBigNumber accepts for
    // it. 1.5 at unit 3 becomes 1.5 under key and 3 under the unit key.
    Store().Set(BigNumber::GetKeyUnit(key), static_cast<std::int32_t>(val.GetUnit()));
    SetNeedSaveBySet();
}

void SaveDataTools::SetBytes(const std::string& key, const std::vector<std::uint8_t>& bytes)
{
    RefusedKeys().erase(key);
    Store().Set(key, bytes);
    SetNeedSaveBySet();
}

void SaveDataTools::SetNeedSaveBySet()
{
    // With NeedSaveEverySet off, a set value waits until someone calls SetNeedSave or Save; Save
    // does not look at the flag.
    if (NeedSaveEverySet)
        SetNeedSave();
}

void SaveDataTools::Update()
{
    if (!m_needSave || FlushHeld())
        return;
    // After a refusal the count of 30 is used up by the next 30 dirty, unheld frames, and the 31st
    // tries again. A direct Save does not wait for it.
    if (m_retryWait > 0)
    {
        --m_retryWait;
        return;
    }
    Save();
}

void SaveDataTools::SetFlushSpacing(double seconds)
{
    m_flushSpacingTicks =
        seconds > 0.0 ? static_cast<std::int64_t>(std::llround(seconds * engine::TICKS_PER_SECOND)) : 0;
    // Counted from now, so the first flush after this call also waits a full spacing.
    m_lastFlushTicks = engine::Runtime::Clock().NowTicks();
}

void SaveDataTools::Save()
{
    if (FlushHeld())
    {
        // Noted apart from the dirty flag, so the request is kept even when nothing was marked as
        // changed.
        m_flushAsked = true;
        return;
    }
    if (m_flushSpacingTicks > 0)
    {
        // With a spacing of 100 ticks and the last flush at 1000, a call at 1099 waits and one at
        // 1100 flushes; so does one at 900, after the clock went back.
        const std::int64_t now = engine::Runtime::Clock().NowTicks();
        // A clock set back is no reason to stop saving.
        if (now >= m_lastFlushTicks && now - m_lastFlushTicks < m_flushSpacingTicks)
        {
            m_needSave = true; // the frame's end asks again
            return;
        }
        // Taken before the flush, so a refused one also starts a new spacing.
        m_lastFlushTicks = now;
    }
    EventManager::GetInstance().SendEvent(GE_SAVE_BEGIN);
    if (!Store().Flush())
    {
        // The store has logged which file refused; keep the changes pending and try again shortly.
        engine::Log::Warning("save: flush failed, keeping changes for the next try");
        m_needSave = true;
        m_retryWait = FAILED_FLUSH_RETRY_FRAMES;
        m_savesFailing = true;
        EventManager::GetInstance().SendEvent(GE_SAVE_FAILED);
        return;
    }
    // Cleared before GE_SAVE_DONE is sent: a receiver that sets a value raises the flag again, and
    // clearing it afterwards would lose that change's flush.
    m_needSave = false;
    m_retryWait = 0;
    m_savesFailing = false;
    ++m_flushCount;
    EventManager::GetInstance().SendEvent(GE_SAVE_DONE);
}

SaveDataTools::OneFlush::~OneFlush()
{
    // The count drops first, because Save would otherwise see the hold and only note the request.
    // With two nested, the inner one leaves 1 and returns.
    if (--m_holdDepth > 0)
        return;
    const bool flush = m_flushAsked || m_needSave;
    m_flushAsked = false;
    if (flush)
        Save();
}
