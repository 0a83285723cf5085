/*
 * Decides from a stored date, time and remaining count whether a free video may be offered, and
 * records each one used. Both functions work on the caller's `now` and the same settings, so what
 * spend writes is what the next call to allowed reads.
 */
#include "Scenes/Home/AxHomeVideoGate.h"

#include <algorithm>

#include "Data/AxSettingsKeys.h"

namespace homevideo {

namespace {

bool storedDateIs(const std::tm& now) {
    return settings::get(settings::kPlayVideoYear) == now.tm_year + 1900 &&
           settings::get(settings::kPlayVideoMonth) == now.tm_mon + 1 &&
           settings::get(settings::kPlayVideoDay) == now.tm_mday;
}

int secondsOfDay(int hour, int minute, int second) {
    return hour * 3600 + minute * 60 + second;
}

}  // namespace

// A stored date other than today allows at once, so neither the count nor the cooldown carries
// over midnight. After a video at 10:00:00 the difference at 10:10:00 is 600, which is still
// refused; 10:10:01 gives 601 and passes.
bool allowed(const std::tm& now) {
    if (!storedDateIs(now)) return true;
    if (settings::get(settings::kPlayVideoCount) <= 0) return false;
    const int stored =
        secondsOfDay(settings::get(settings::kPlayVideoHour), settings::get(settings::kPlayVideoMinute),
                     settings::get(settings::kPlayVideoSecond));
    return secondsOfDay(now.tm_hour, now.tm_min, now.tm_sec) - stored > kCooldownSeconds;
}

void spend(const std::tm& now) {
    // A first video today leaves two more; the default when nothing was stored is 0 here.
    const int count = settings::get(settings::kPlayVideoCount, 0);
    // This has to run before the date is written: storedDateIs would otherwise see today and count
    // down the earlier day's remainder instead of starting at 2.
    settings::set(settings::kPlayVideoCount, storedDateIs(now) ? std::max(count - 1, 0) : 2);
    settings::set(settings::kPlayVideoYear, now.tm_year + 1900);
    settings::set(settings::kPlayVideoMonth, now.tm_mon + 1);
    settings::set(settings::kPlayVideoDay, now.tm_mday);
    settings::set(settings::kPlayVideoHour, now.tm_hour);
    settings::set(settings::kPlayVideoMinute, now.tm_min);
    settings::set(settings::kPlayVideoSecond, now.tm_sec);
    settings::flush();
}

}  // namespace homevideo
