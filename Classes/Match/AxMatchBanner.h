#pragma once

// The platform's banner during a match, on its layers and on the menu screens: shown at position 2, hidden, and on a
// device frame of 320 pixels or narrower left alone (there is no room for it).
namespace match_banner {
void show();
void hide();
}  // namespace match_banner
