#pragma once

#include <string>

// Every key of the settings store, with its type and the default a reader gets when it is absent.
// Readers and writers go through `settings::get` / `settings::set` with these constants, so a key's
// spelling and default live in one place.
namespace settings {

template <class T>
struct Key {
    const char* name;
    T fallback;
};

// Sound (the audio manager).
inline constexpr Key<bool> kSoundSwitch{"soundswitch", true};
inline constexpr Key<float> kBgMusicVolume{"bgmusicvolume", 0.5f};
inline constexpr Key<float> kGameEffectVolume{"gameeffectvolume", 0.5f};

// Start-up and the first match.
inline constexpr Key<bool> kIsNewer{"isNewer", true};
inline constexpr Key<bool> kShowChartboost{"showchartboost", false};  // written only, for the platform side
inline constexpr Key<int> kVideoRewardCoin{"videorewardcoin", 0};
inline constexpr Key<int> kRateRewardCoin{"raterewardcoin", 0};

bool get(const Key<bool>& key);
int get(const Key<int>& key);
float get(const Key<float>& key);
std::string get(const Key<const char*>& key);
// The same with another default, for keys whose default depends on the situation.
bool get(const Key<bool>& key, bool fallback);
int get(const Key<int>& key, int fallback);

// Setters change the store in memory; `flush` writes it to disk.
void set(const Key<bool>& key, bool value);
void set(const Key<int>& key, int value);
void set(const Key<float>& key, float value);
void set(const Key<const char*>& key, const std::string& value);
bool flush();

}  // namespace settings
