/*
 * Maps progress to named keys in the settings store and copies it between the store and the
 * globals. writeFirstRunDefaults seeds the store, loadProgress reads the balance and room flags
 * into memory, and markRoomDone updates a flag and its key together. All three build room keys
 * through levelDoneKey, so the spelling cannot drift apart.
 */
#include "core/PersistedKeys.h"

#include <cstdio>

#include "core/GameState.h"
#include "eng/base/Log.h"
#include "eng/base/SettingsStore.h"

namespace {

// For example "Toilet_Clean_Item", 2 and 5 give "Toilet_Clean_Item_2_5". Text beyond 63 characters
// would be cut off, and the families used here stay well below that.
std::string itemKey(const char* family, int category, int item) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s_%d_%d", family, category, item);
    return buf;
}

void writeFalse(eng::SettingsStore& store, const std::string& key) {
    store.setBoolForKey(key, false);
    store.flush();
}

// Toilet decoration: items per category 1 to 4.
constexpr int kToiletItems[] = {5, 5, 10, 10};

}  // namespace

std::string levelDoneKey(int room) {
    return "isLevelDone" + std::to_string(room);
}

void markRoomDone(int room) {
    // Tests against the 11 rooms, not the 20 slots of isLevel_Done, so an index from 11 to 19 is
    // logged and refused although the array could hold it.
    if (room < 0 || room >= kRoomCount) {
        eng::logf("%s:%d: no room %d to mark done", __FILE__, __LINE__, room);
        return;
    }
    isLevel_Done[room] = true;
    eng::SettingsStore& store = *eng::SettingsStore::getInstance();
    store.setBoolForKey(levelDoneKey(room), true);
    store.flush();
}

void writeFirstRunDefaults() {
    eng::SettingsStore& store = *eng::SettingsStore::getInstance();
    if (store.getBoolForKey(kKeyIsFirst)) return;

    for (int room = 0; room < kRoomCount; ++room) writeFalse(store, levelDoneKey(room));
    store.setIntegerForKey(kKeyTotalCoin, 0);
    store.flush();
    // Categories count from 1 and the array from 0, hence the minus one. The four categories give
    // 5 + 5 + 10 + 10 = 30 keys.
    for (int category = 1; category <= 4; ++category)
        for (int item = 1; item <= kToiletItems[category - 1]; ++item)
            writeFalse(store, itemKey("Toilet_Clean_Item", category, item));
    for (int category = 1; category <= 5; ++category)
        for (int item = 1; item <= 10; ++item) {
            writeFalse(store, itemKey("Bedroom_Clean_Item", category, item));
            writeFalse(store, itemKey("Aquarium_Decoration", category, item));
        }
    // The boy has one dress-up category fewer than the girl.
    for (int category = 1; category <= 7; ++category)
        for (int item = 1; item <= 9; ++item) {
            if (category <= 6) writeFalse(store, itemKey("Dressup_Boy_Item", category, item));
            writeFalse(store, itemKey("Dressup_Girl_Item", category, item));
        }
    // Written last on purpose of order: if the run stops earlier, the key still reads false and
    // the next call writes the whole set again.
    store.setBoolForKey(kKeyIsFirst, true);
    store.flush();
}

// Overwrites the balance and flags 0 to 10 with what is stored, so unsaved changes to them are
// lost. Flags 11 to 19 are left as they are.
void loadProgress() {
    const eng::SettingsStore& store = *eng::SettingsStore::getInstance();
    Total_Coin = store.getIntegerForKey(kKeyTotalCoin);
    for (int room = 0; room < kRoomCount; ++room)
        isLevel_Done[room] = store.getBoolForKey(levelDoneKey(room));
}
