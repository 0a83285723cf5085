#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Where a finished or abandoned match leads: through the full loading scene to the role and
// equipment scene, or through the short loading scene into the next match. The match and its
// layers ask for the destination here; the scene each destination opens is installed by the
// screens that own it.
class AxSceneRouter {
  public:
    enum class Destination { RoleScene, NextMatch };
    using SceneMaker = std::function<engine::Scene*()>;
    using Observer = std::function<void(Destination)>;

    // Replaces the running scene by the one the destination's maker gives (logged and ignored when
    // there is none). The observer hears every request first.
    static void go(Destination destination);

    static void setSceneMaker(Destination destination, SceneMaker maker);
    static void setObserver(Observer observer);
    // Back to the installed defaults, no observer (between tests).
    static void reset();
};
