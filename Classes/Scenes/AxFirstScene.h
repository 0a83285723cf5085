#pragma once

namespace engine {
class Scene;
}

// The scene the app opens with: the loading scene for the start of the app.
engine::Scene* createFirstScene();

// Dresses the computer opponent as a random character, in items of the level of the one to beat
// next (rand() draws; the autoplay runner seeds them per match).
void dressRandomOpponent();
