#pragma once

#include <functional>

namespace engine {
class Scene;
}

// The loading screens start a match without knowing how the match scene is made: the match code
// (or a test) installs the maker here. Without one a match request gets an empty scene and a log line.
using AxMatchSceneMaker = std::function<engine::Scene*()>;
void setMatchSceneMaker(AxMatchSceneMaker maker);
engine::Scene* createMatchScene();
