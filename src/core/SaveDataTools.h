#pragma once
// The game's only way to the preferences store (engine::Runtime::Prefs()): typed getters and setters, a
// dirty flag, and a flush announced on the bus (GE_SAVE_BEGIN before, GE_SAVE_DONE after). Every setter
// marks the store dirty; UpdatorManager calls Update once per frame after all updaters.
//
// A getter whose key holds a value of another kind than asked for returns the default, as for an absent
// key, and the key is logged as a fault (once per run, as below). Records (buff lists, investments,
// inventory) are FlatBuffers object-API types, see SetObject.
//
// Values that come back from the file are checked before anyone uses them: a float, double or big number
// that is not finite, a big number whose unit is beyond MAX_SAVED_UNIT, and a value outside the range an
// owner asks for read as the default, and the key is logged once per run (a setter writing it again
// clears that, so a new fault is told again). Setters refuse to write a value that is not finite.

#include "core/BigNumber.h"
#include "engine/Log.h"

#include <cstdint>
#include <flatbuffers/flatbuffers.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

class SaveDataTools
{
public:
    static inline bool NeedSaveEverySet = true;

    static bool HasKey(const std::string& key);

    // Far beyond any unit the game reaches (the unit table ends near 1000^100), far inside int range, so
    // arithmetic on a loaded number cannot overflow its unit.
    static constexpr int MAX_SAVED_UNIT = 1000000;

    static bool GetBool(const std::string& key, bool defaultValue);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue, std::int32_t min,
                               std::int32_t max);
    // Not finite: the default.
    static float GetFloat(const std::string& key, float defaultValue);
    static float GetFloat(const std::string& key, float defaultValue, float min, float max);
    static double GetDouble(const std::string& key, double defaultValue);
    static double GetDouble(const std::string& key, double defaultValue, double min, double max);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue, std::int64_t min,
                                std::int64_t max);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // Date-times are their ticks (engine/Clock.h); ticks before year 1 or after year 9999 read as the
    // default.
    static std::int64_t GetDateTime(const std::string& key, std::int64_t dataTime);
    // Not normalised; the mantissa and the "Unit" companion each fall back on their own when absent. A
    // mantissa that is not finite, a unit beyond +-MAX_SAVED_UNIT, or (with nonNegative) a value below 0
    // gives the whole default.
    static BigNumber GetBigNumber(const std::string& key, double number, int unit, bool nonNegative = false);
    // The raw bytes under key; empty when absent.
    static std::vector<std::uint8_t> GetBytes(const std::string& key);

    static void SetBool(const std::string& key, bool val);
    static void SetInt(const std::string& key, std::int32_t val);
    static void SetFloat(const std::string& key, float val);
    static void SetDouble(const std::string& key, double val);
    static void SetLong(const std::string& key, std::int64_t val);
    static void SetString(const std::string& key, const std::string& val);
    static void SetDateTime(const std::string& key, std::int64_t val);
    static void SetBigNumber(const std::string& key, const BigNumber& val);
    static void SetBytes(const std::string& key, const std::vector<std::uint8_t>& bytes);

    // Records: T is the generated native type (`BuffSaveDataT`, ...), stored as one FlatBuffer.
    template <class T> static void SetObject(const std::string& key, const T& nativeRecord);
    // Nothing when the key is absent or holds no bytes. Bytes that fail verification are logged as a
    // warning naming the key and read as nothing, so the owner starts from an empty record; the bytes stay
    // in the store until the owner writes a new record.
    template <class T> static std::optional<T> GetObject(const std::string& key);

    static void SetNeedSaveBySet();
    static void SetNeedSave() { m_needSave = true; }
    static bool NeedSave() { return m_needSave; }
    // Flushes when dirty. After a failed flush the next tries wait FAILED_FLUSH_RETRY_FRAMES frames, so a
    // full disk does not fill the log every frame.
    static void Update();
    // GE_SAVE_BEGIN, flush, clear the dirty flag, GE_SAVE_DONE. When the store refuses the flush the flag
    // stays set, GE_SAVE_FAILED is sent instead of GE_SAVE_DONE and the changes stay pending for the next
    // flush.
    static void Save();
    // Whether the last flush was refused: progress is not being saved until one succeeds.
    static bool SavesFailing() { return m_savesFailing; }
    // Flushes that reached the store in this process (refused ones not counted).
    static std::int64_t FlushCount() { return m_flushCount; }

    // A run of game time as fast as the machine allows asks for thousands of flushes a game day, each a
    // fraction of a millisecond of real time after the last. With a spacing above 0, a flush asked less
    // than `seconds` of the game clock (engine::Runtime::Clock()) after the last one waits, its changes
    // pending, until the spacing has passed; 0 (the default) flushes whenever asked. Setting it back to
    // 0 lets the next Save flush at once, so the run still ends with its whole save.
    static void SetFlushSpacing(double seconds);

    // Logs, once per key and run, that the stored value of key was not used. `what` says why.
    static void RefuseLoaded(const std::string& key, const std::string& what, const std::string& defaultText);
    // While one lives, Save() only notes that a flush was asked for; when the outermost ends, one flush
    // writes everything set meanwhile (in the store's one transaction). A step that writes several keys
    // that only make sense together (the prestige: gold cleared and the new level) thus reaches the disk
    // whole or not at all, whatever its parts or the screens they notify ask for on the way.
    class OneFlush
    {
    public:
        OneFlush() { ++m_holdDepth; }
        ~OneFlush();
        OneFlush(const OneFlush&) = delete;
        OneFlush& operator=(const OneFlush&) = delete;
    };
    static bool FlushHeld() { return m_holdDepth > 0; }

    static void ResetForTests()
    {
        NeedSaveEverySet = true;
        m_needSave = false;
        m_retryWait = 0;
        m_savesFailing = false;
        RefusedKeys().clear();
        m_holdDepth = 0;
        m_flushAsked = false;
        m_flushCount = 0;
        m_flushSpacingTicks = 0;
        m_lastFlushTicks = 0;
    }

    static constexpr int FAILED_FLUSH_RETRY_FRAMES = 30;

private:
    static std::set<std::string>& RefusedKeys();
    // False (with a log line) for a value that must not reach the store.
    static bool CheckWritable(const std::string& key, double val);

    static inline bool m_needSave = false;
    static inline int m_retryWait = 0;
    static inline bool m_savesFailing = false;
    static inline int m_holdDepth = 0;
    static inline bool m_flushAsked = false;
    static inline std::int64_t m_flushCount = 0;
    static inline std::int64_t m_flushSpacingTicks = 0;
    // Clock ticks of the last flush, or of the moment the spacing was set.
    static inline std::int64_t m_lastFlushTicks = 0;
};

template <class T> void SaveDataTools::SetObject(const std::string& key, const T& nativeRecord)
{
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(T::TableType::Pack(builder, &nativeRecord));
    const std::uint8_t* data = builder.GetBufferPointer();
    SetBytes(key, std::vector<std::uint8_t>(data, data + builder.GetSize()));
}

template <class T> std::optional<T> SaveDataTools::GetObject(const std::string& key)
{
    const std::vector<std::uint8_t> bytes = GetBytes(key);
    if (bytes.empty())
        return std::nullopt;
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    if (!verifier.VerifyBuffer<typename T::TableType>(nullptr))
    {
        engine::Log::Warning("save key \"{}\": stored record does not verify ({} bytes); read as empty", key,
                             bytes.size());
        return std::nullopt;
    }
    T record;
    flatbuffers::GetRoot<typename T::TableType>(bytes.data())->UnPackTo(&record);
    return record;
}
