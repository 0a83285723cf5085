#pragma once

// The platform's banner during a match and on its layers: shown at position 2, hidden, and on a
// device frame of 320 pixels or narrower left alone (there is no room for it).
namespace match_banner {
void show();
void hide();
}  // namespace match_banner
