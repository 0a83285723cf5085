#include "Data/AxSettingsKeys.h"

#include "engine/platform/user_default.h"

namespace settings {

namespace {
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
}  // namespace

bool get(const Key<bool>& key) { return get(key, key.fallback); }
int get(const Key<int>& key) { return get(key, key.fallback); }
float get(const Key<float>& key) { return store()->getFloatForKey(key.name, key.fallback); }
std::string get(const Key<const char*>& key) { return store()->getStringForKey(key.name, key.fallback); }
bool get(const Key<bool>& key, bool fallback) { return store()->getBoolForKey(key.name, fallback); }
int get(const Key<int>& key, int fallback) { return store()->getIntegerForKey(key.name, fallback); }

void set(const Key<bool>& key, bool value) { store()->setBoolForKey(key.name, value); }
void set(const Key<int>& key, int value) { store()->setIntegerForKey(key.name, value); }
void set(const Key<float>& key, float value) { store()->setFloatForKey(key.name, value); }
void set(const Key<const char*>& key, const std::string& value) { store()->setStringForKey(key.name, value); }
bool flush() { return store()->flush(); }

}  // namespace settings
