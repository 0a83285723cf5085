#pragma once

// The arrows, Tab and Return move the keyboard focus over the buttons of every screen, except while
// a match is being played with no pop-up over it: then they are the player's.
void axGateKeyboardFocus();
// True while a match is played with nothing over it (the keys move the player, not the focus).
bool axMatchOwnsTheKeys();
// True while the role screen of a two-player match shows with nothing over it: each player's keys
// page through that player's characters.
bool axTwoPlayerRoleScreenOwnsTheKeys();
