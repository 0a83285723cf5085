#pragma once

#include <climits>
#include <span>
#include <string>

#include "Data/TxEquipType.h"

// Every key of the settings store, with its type and the default a reader gets when it is absent.
// Readers and writers go through `settings::get` / `settings::set` with these constants, so a key's
// spelling and default live in one place.
namespace settings {

template <class T>
struct Key {
    const char* name;
    T fallback;
};

// A number key also has the range the game can use (`low` to `high`, both included): a settings file
// edited by hand or damaged can hold any number, and `get` brings it into range where it is read,
// with a line.
template <>
struct Key<int> {
    const char* name;
    int fallback;
    int low = 0;
    int high = INT_MAX;
};

// Sound (the audio manager).
inline constexpr Key<bool> kSoundSwitch{"soundswitch", true};
inline constexpr Key<float> kBgMusicVolume{"bgmusicvolume", 0.5f};
inline constexpr Key<float> kGameEffectVolume{"gameeffectvolume", 0.5f};

// Start-up and the first match.
inline constexpr Key<bool> kIsNewer{"isNewer", true};
inline constexpr Key<bool> kShowChartboost{"showchartboost", false};  // written only, for the platform side
inline constexpr Key<int> kVideoRewardCoin{"videorewardcoin", 0, 0, 100};
inline constexpr Key<int> kRateRewardCoin{"raterewardcoin", 0, 0, 1000};
// False on a device whose frame is exactly 320 x 240 pixels: pass that default with `get(key, fallback)`.
inline constexpr Key<bool> kTutorial{"tutorial", true};
inline constexpr Key<bool> kFirstPlay{"first_play", true};
inline constexpr Key<bool> kClickRateButton{"clickratebutton", false};

// Free home-screen videos left today (the home screen passes 0 when its button is pressed) and when
// the last one was watched.
inline constexpr Key<int> kPlayVideoCount{"playvideo_count", 3, 0, 3};
inline constexpr Key<int> kPlayVideoYear{"playvideo_year", 0, 0, 9999};
inline constexpr Key<int> kPlayVideoMonth{"playvideo_month", 0, 0, 12};
inline constexpr Key<int> kPlayVideoDay{"playvideo_day", 0, 0, 31};
inline constexpr Key<int> kPlayVideoHour{"playvideo_hour", 0, 0, 23};
inline constexpr Key<int> kPlayVideoMinute{"playvideo_minute", 0, 0, 59};
inline constexpr Key<int> kPlayVideoSecond{"playvideo_second", 0, 0, 60};

// The lucky turntable: prizes paid today, the day the count was reset, and the wait before the next
// spin (its default depends on the count: `turntableWaitDefault`).
inline constexpr Key<int> kTurntableCount{"turntablecount", 0};
inline constexpr Key<int> kTurntableYear{"turntableyear", 0, 0, 9999};
inline constexpr Key<int> kTurntableMonth{"turntablemonth", 0, 0, 12};
inline constexpr Key<int> kTurntableDay{"turntableday", 0, 0, 31};
inline constexpr Key<int> kTurntableTimes{"turntableTimes", 180, 0, 1200};
// Seconds to wait before a spin when "turntableTimes" is absent: 180, 300, 480, 600, 900 for a count
// of 0 to 4, 1200 above.
int turntableWaitDefault(int turntableCount);

// The match's keys of each player (the format is AxKeyBindings'; "" is the defaults).
inline constexpr Key<const char*> kKeysPlayer1{"keysplayer1", ""};
inline constexpr Key<const char*> kKeysPlayer2{"keysplayer2", ""};
// The computer's level, as AxLevel numbers it: 0 easy, 1 normal (the default), 2 hard. The chooser
// beside the computer's panel on the role screen sets it, and so may an options screen: whoever
// changes it sets this key and flushes; a match against the computer reads it when it is built (the
// program's own matches take --difficulty instead). A number out of range is brought into it where it
// is read, with a line.
inline constexpr Key<int> kDifficulty{"difficulty", 1, 0, 2};
// The options screen's: the window in full screen at start (--fullscreen too), the language ("" the
// system's, "en" or "cn"; --lang goes first), and the controllers' sides swapped (the first plugged in
// plays the right side in a match of two people).
inline constexpr Key<bool> kFullscreen{"fullscreen", false};
inline constexpr Key<const char*> kLanguage{"language", ""};
inline constexpr Key<bool> kControllerSwap{"controllerswap", false};
// The last address joined from the online panel ("HOST:PORT"), offered again next time.
inline constexpr Key<const char*> kOnlineJoinAddress{"onlinejoinaddress", ""};

// Progress through the characters and the leaderboard total.
inline constexpr Key<int> kUnlock1{"unlock1", 0, 0,
                                   kCharacterCount - 1};  // highest unlocked player character
inline constexpr Key<int> kUnlock2{"unlock2", 0, 0, kCharacterCount - 1};  // computer opponent to beat next
inline constexpr Key<int> kLastScore{"lastScore", 0};                      // total of all match scores
// The start of the carried match score, never written: held far enough below the top of the int
// range that a match can add to it.
inline constexpr Key<int> kScore{"score", 0, 0, 1000000000};

// The counters of the ten task types, in task-type order (`kTaskCounters` below).
inline constexpr Key<int> kUnlockRoleCount{"unlockrolecount", 1, 1, 10};
inline constexpr Key<int> kUnlockEquipCount{"unlockequipcount", 5};
inline constexpr Key<int> kUnlockAiRoleCount{"unlockairolecount", 1, 1, 10};
inline constexpr Key<int> kScoreCount{"scorecount", 0};
inline constexpr Key<int> kCoinsCount{"coinscount", 0};
inline constexpr Key<int> kWatchVideoCount{"watchvideocount", 0};
inline constexpr Key<int> kJumpToHitCount{"jumptohitcount", 0};
inline constexpr Key<int> kSkillToHitCount{"skilltohitcount", 0};
inline constexpr Key<int> kWinBallCount{"winballcount", 0};
inline constexpr Key<int> kLoseBallCount{"loseballcount", 0};

inline constexpr int kTaskTypeCount = 10;
// The counter key of task type t is kTaskCounters[t].
inline constexpr const Key<int>* kTaskCounters[kTaskTypeCount] = {
    &kUnlockRoleCount, &kUnlockEquipCount, &kUnlockAiRoleCount, &kScoreCount,   &kCoinsCount,
    &kWatchVideoCount, &kJumpToHitCount,   &kSkillToHitCount,   &kWinBallCount, &kLoseBallCount,
};

// Local records per player-1 character (0 to 9), kept at the end of each match: matches played and
// won, points played, smashes, super hits and the best match score. Named "record_<kind>_<character>".
enum class Record { Matches, Wins, Rallies, Smashes, SuperHits, BestScore };
inline constexpr int kRecordKinds = 6;
const Key<int>& recordKey(Record record, int character);

// The name of every key above (the records' too), for checks over the whole table.
std::span<const char* const> allKeyNames();

bool get(const Key<bool>& key);
int get(const Key<int>& key);
float get(const Key<float>& key);
std::string get(const Key<const char*>& key);
// The same with another default, for keys whose default depends on the situation.
bool get(const Key<bool>& key, bool fallback);
int get(const Key<int>& key, int fallback);
// The stored count plus `amount`, stopping at the ends of the int range: a damaged settings file can
// hold any number there, and a count at the top must not wrap round.
int added(const Key<int>& key, int amount);

// True when the store holds the key (a reader of it gets the stored value, not the default).
bool has(const Key<int>& key);

// Setters change the store in memory; `flush` writes it to disk.
void set(const Key<bool>& key, bool value);
void set(const Key<int>& key, int value);
void set(const Key<float>& key, float value);
void set(const Key<const char*>& key, const std::string& value);
bool flush();

}  // namespace settings
