#include "core/SaveDataTools.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"

namespace
{

[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { SaveDataTools::ResetForTests(); });

engine::IPrefsStore& Store()
{
    return engine::Runtime::Prefs();
}

} // namespace

bool SaveDataTools::HasKey(const std::string& key)
{
    return Store().HasKey(key);
}

bool SaveDataTools::GetBool(const std::string& key, bool defaultValue)
{
    return Store().GetBool(key).value_or(defaultValue);
}

std::int32_t SaveDataTools::GetInt(const std::string& key, std::int32_t defaultValue)
{
    return Store().GetInt(key).value_or(defaultValue);
}

float SaveDataTools::GetFloat(const std::string& key, float defaultValue)
{
    return Store().GetFloat(key).value_or(defaultValue);
}

double SaveDataTools::GetDouble(const std::string& key, double defaultValue)
{
    return Store().GetDouble(key).value_or(defaultValue);
}

std::int64_t SaveDataTools::GetLong(const std::string& key, std::int64_t defaultValue)
{
    return Store().GetLong(key).value_or(defaultValue);
}

std::string SaveDataTools::GetString(const std::string& key, const std::string& defaultValue)
{
    return Store().GetString(key).value_or(defaultValue);
}

std::int64_t SaveDataTools::GetDateTime(const std::string& key, std::int64_t dataTime)
{
    return GetLong(key, dataTime);
}

BigNumber SaveDataTools::GetBigNumber(const std::string& key, double number, int unit)
{
    return BigNumber(GetDouble(key, number), GetInt(BigNumber::GetKeyUnit(key), unit));
}

std::vector<std::uint8_t> SaveDataTools::GetBytes(const std::string& key)
{
    return Store().GetBytes(key).value_or(std::vector<std::uint8_t>{});
}

void SaveDataTools::SetBool(const std::string& key, bool val)
{
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetInt(const std::string& key, std::int32_t val)
{
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetFloat(const std::string& key, float val)
{
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetDouble(const std::string& key, double val)
{
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetLong(const std::string& key, std::int64_t val)
{
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetString(const std::string& key, const std::string& val)
{
    Store().Set(key, val);
    SetNeedSaveBySet();
}

void SaveDataTools::SetDateTime(const std::string& key, std::int64_t val)
{
    SetLong(key, val);
}

void SaveDataTools::SetBigNumber(const std::string& key, const BigNumber& val)
{
    Store().Set(key, val.GetNum());
    Store().Set(BigNumber::GetKeyUnit(key), static_cast<std::int32_t>(val.GetUnit()));
    SetNeedSaveBySet();
}

void SaveDataTools::SetBytes(const std::string& key, const std::vector<std::uint8_t>& bytes)
{
    Store().Set(key, bytes);
    SetNeedSaveBySet();
}

void SaveDataTools::SetNeedSaveBySet()
{
    if (NeedSaveEverySet)
        SetNeedSave();
}

void SaveDataTools::Update()
{
    if (!m_needSave)
        return;
    if (m_retryWait > 0)
    {
        --m_retryWait;
        return;
    }
    Save();
}

void SaveDataTools::Save()
{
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
    m_needSave = false;
    m_retryWait = 0;
    m_savesFailing = false;
    EventManager::GetInstance().SendEvent(GE_SAVE_DONE);
}
