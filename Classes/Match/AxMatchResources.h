#pragma once

#include <string>
#include <vector>

// The sprite sheets a match draws from, in load order: the skill animations of both characters (the
// opponent's only when it differs), the halos, the localised common sheet and the court's sheets.
// Each name stands for name + ".plist" and name + ".png".
std::vector<std::string> matchSheetNames(int playerCharacter, int opponentCharacter);
// The skill animation sheet of a character: "skillanims/skillanim<character>".
std::string skillSheetName(int character);

// The sheets of the next match (between the worn characters), noting in the save's data which skill
// sheets they hold; the loading scene loads them one by one.
std::vector<std::string> noteMatchSheets();
// Loads every match sheet into the sprite-frame cache at once, noting them as above.
void loadMatchSheets();
// Before the next match between these characters: takes the skill sheets of the last match that
// neither of them uses out of the sprite-frame cache and drops the textures nothing holds any more.
// (The player's character may have changed at the match end, to the opponent just beaten: a sheet
// goes only when neither character of the next match uses it.)
void releaseSkillSheetsUnusedBy(int playerCharacter, int opponentCharacter);
