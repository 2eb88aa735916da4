#pragma once
// The game's only way to the preferences store (engine::Runtime::Prefs()): typed getters and setters, a
// dirty flag, and a flush announced on the bus (GE_SAVE_BEGIN before, GE_SAVE_DONE after). Every setter
// marks the store dirty; UpdatorManager calls Update once per frame after all updaters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BigNumber.h"

class SaveDataTools
{
public:
    static inline bool NeedSaveEverySet = true;

    static bool HasKey(const std::string& key);

    static bool GetBool(const std::string& key, bool defaultValue);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // Date-times are their ticks (engine/Clock.h).
    static std::int64_t GetDateTime(const std::string& key, std::int64_t dataTime);
    // Not normalised; the mantissa and the "Unit" companion each fall back on their own.
    static BigNumber GetBigNumber(const std::string& key, double number, int unit);
    // The raw record bytes under key; empty when absent. Records are FlatBuffers: the owner verifies them
    // with ReadVerifiedRecord below.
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

    static void SetNeedSaveBySet();
    static void SetNeedSave() { m_needSave = true; }
    static bool NeedSave() { return m_needSave; }
    static void Update();
    static void Save();

    static void ResetForTests()
    {
        NeedSaveEverySet = true;
        m_needSave = false;
    }

private:
    static inline bool m_needSave = false;
};
