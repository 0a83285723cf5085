#pragma once

#include <string>
#include <vector>

// What the loading screens put into the engine's caches, in the order they do it. A sheet name N
// stands for the frame list N + ".plist" and its texture N + ".png". The match's own list is
// matchSheetNames (Match/AxMatchResources.h).
namespace loading {

// The sheets every menu screen draws from (common sheet of the device language first).
std::vector<std::string> menuSheets();

// Loads a sheet's frames; a missing sheet is logged by the engine and skipped.
void loadSheet(const std::string& sheet);

// Every music track and sound effect of the game, preloaded once at start.
void preloadSounds();

// Shows the platform's native advertisement in the middle of the screen when it has one, hiding
// the banner under it; true when it is shown.
bool showNativeAdIfAny();
// Takes the advertisement away and puts the banner back.
void hideNativeAd();

}  // namespace loading
