/*
 * Gives typed access to the engine's key-value store, through key constants that carry a name and
 * a default. Reads of numbers also pass a range check that writes a corrected value back to the
 * store, while writes go through unchecked and stay in memory until flush. The names of the
 * per-character record keys are built once, on first use, and joined there with the fixed names
 * into one list.
 */
#include "Data/AxSettingsKeys.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/int_range.h"
#include "engine/base/log.h"
#include "engine/platform/user_default.h"

namespace settings {

namespace {
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Kept by hand: a key constant left out here still works with get and set but is missing from
// allKeyNames().
const char* const kAllKeyNames[] = {
    kSoundSwitch.name,       kBgMusicVolume.name,   kGameEffectVolume.name, kIsNewer.name,
    kShowChartboost.name,    kVideoRewardCoin.name, kRateRewardCoin.name,   kTutorial.name,
    kFirstPlay.name,         kClickRateButton.name, kPlayVideoCount.name,   kPlayVideoYear.name,
    kPlayVideoMonth.name,    kPlayVideoDay.name,    kPlayVideoHour.name,    kPlayVideoMinute.name,
    kPlayVideoSecond.name,   kTurntableCount.name,  kTurntableYear.name,    kTurntableMonth.name,
    kTurntableDay.name,      kTurntableTimes.name,  kUnlock1.name,          kUnlock2.name,
    kLastScore.name,         kScore.name,           kUnlockRoleCount.name,  kUnlockEquipCount.name,
    kUnlockAiRoleCount.name, kScoreCount.name,      kCoinsCount.name,       kWatchVideoCount.name,
    kJumpToHitCount.name,    kSkillToHitCount.name, kWinBallCount.name,     kLoseBallCount.name,
    kKeysPlayer1.name,       kKeysPlayer2.name,     kDifficulty.name,       kOnlineJoinAddress.name,
    kFullscreen.name,        kLanguage.name,        kControllerSwap.name,
};
}  // namespace

int turntableWaitDefault(int turntableCount) {
    static const int kWaits[] = {180, 300, 480, 600, 900};
    // A count of 2 waits 480 seconds; 5 or more, and also a negative count, falls through to 1200.
    if (turntableCount >= 0 && turntableCount < static_cast<int>(std::size(kWaits)))
        return kWaits[turntableCount];
    return 1200;
}

namespace {
// The keys and the list point into the strings held in `names`, so this object must stay where it
// was built: a copy's pointers would still lead to the original's strings.
struct RecordKeys {
    std::string names[kRecordKinds][kCharacterCount];
    Key<int> keys[kRecordKinds][kCharacterCount];
    std::vector<const char*> all;
    RecordKeys() {
        // Indexed by the numeric value of Record, so the order must follow that enum: r = 1 and c
        // = 3 give "record_wins_3".
        static const char* const kKinds[kRecordKinds] = {"matches", "wins", "rallies",
                                                         "smashes", "superhits", "best"};
        all.assign(std::begin(kAllKeyNames), std::end(kAllKeyNames));
        for (int r = 0; r < kRecordKinds; ++r)
            for (int c = 0; c < kCharacterCount; ++c) {
                names[r][c] = std::string("record_") + kKinds[r] + "_" + std::to_string(c);
                keys[r][c] = Key<int>{names[r][c].c_str(), 0};
                all.push_back(names[r][c].c_str());
            }
    }
};
const RecordKeys& recordKeys() {
    // Built on the first call and kept until the program ends, which is what lets callers hold the
    // returned references and name pointers.
    static const RecordKeys keys;
    return keys;
}
}  // namespace

const Key<int>& recordKey(Record record, int character) {
    const int r = static_cast<int>(record);
    // An index out of range yields the nearest character's key, not an error, so a caller that
    // writes has to check the index first.
    return recordKeys().keys[r][std::clamp(character, 0, kCharacterCount - 1)];
}

std::span<const char* const> allKeyNames() {
    return recordKeys().all;
}

bool get(const Key<bool>& key) {
    return get(key, key.fallback);
}
int get(const Key<int>& key) {
    return get(key, key.fallback);
}
float get(const Key<float>& key) {
    return store()->getFloatForKey(key.name, key.fallback);
}
std::string get(const Key<const char*>& key) {
    return store()->getStringForKey(key.name, key.fallback);
}
bool get(const Key<bool>& key, bool fallback) {
    return store()->getBoolForKey(key.name, fallback);
}
// The range applies to the fallback too: one outside it is clamped and stored, although the key
// was absent. For "difficulty" (0 to 2) a stored 7 is returned as 2, and the store then holds 2.
int get(const Key<int>& key, int fallback) {
    const int value = store()->getIntegerForKey(key.name, fallback);
    if (value >= key.low && value <= key.high) return value;
    // Held in range in the store too, so the line comes once and the next flush stores the mended
    // value.
    const int held = std::clamp(value, key.low, key.high);
    engine::logWarning("settings: \"%s\" is %d, outside %d to %d; it is taken as %d", key.name, value,
                       key.low, key.high, held);
    store()->setIntegerForKey(key.name, held);
    return held;
}
bool has(const Key<int>& key) {
    return store()->hasKey(key.name);
}
int added(const Key<int>& key, int amount) {
    // The sum is made in long long so it cannot overflow before the clamp. Only the int range
    // limits it, not the key's own: "unlockrolecount" at 10 plus 1 gives 11, which the next get
    // after a set brings back to 10.
    return engine::clampToInt(static_cast<long long>(get(key)) + amount);
}

void set(const Key<bool>& key, bool value) {
    store()->setBoolForKey(key.name, value);
}
void set(const Key<int>& key, int value) {
    store()->setIntegerForKey(key.name, value);
}
void set(const Key<float>& key, float value) {
    store()->setFloatForKey(key.name, value);
}
void set(const Key<const char*>& key, const std::string& value) {
    store()->setStringForKey(key.name, value);
}
bool flush() {
    return store()->flush();
}

}  // namespace settings
