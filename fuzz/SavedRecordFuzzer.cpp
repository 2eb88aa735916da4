// The saved-record decoder: the first byte picks the record (0 the buff lists, 1 the inventory), the rest
// is stored as its bytes. The managers boot on it as on a saved game and play briefly, so whatever the
// decoder lets through is used and saved again. Seeds: the records of a real save.

#include "FuzzSupport.h"
#include "economy/BuffManager.h"
#include "features/items/ItemManager.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::GuardedStore& store = fuzz::ResetWorld();
    const char* key = data[0] % 2 == 0 ? BuffManager::SAVE_KEY_BUFF_DATA : ItemManager::SAVE_KEY_ITEMS;
    store.Set(key, engine::Bytes(data + 1, data + size));
    fuzz::LoadTables();
    fuzz::BootManagers();
    fuzz::PlayBriefly();
    return 0;
}
