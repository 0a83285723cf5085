#pragma once

#include <string>
#include <vector>

// The sprite sheets a match draws from, in load order: the skill animations of both characters (the
// opponent's only when it differs), the halos, the localised common sheet and the court's sheets.
// Each name stands for name + ".plist" and name + ".png".
std::vector<std::string> matchSheetNames(int playerCharacter, int opponentCharacter);
// The skill animation sheet of a character: "skillanims/skillanim<character>".
std::string skillSheetName(int character);

// Loads every match sheet into the sprite-frame cache and notes which skill sheets are in it.
void loadMatchSheets();
