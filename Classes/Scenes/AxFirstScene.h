#pragma once

namespace engine {
class Scene;
}

// The scene the app opens with: the loading scene for the start of the app.
engine::Scene* createFirstScene();
