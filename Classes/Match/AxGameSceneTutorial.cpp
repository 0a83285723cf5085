// The tutorial of the first match. Each step is called at its moment of the match already; the
// spotlight, the pointer and the captions of every step come with the HUD.
#include "Match/AxGameScene.h"

void AxGameScene::showNewerTutorial1() {}

void AxGameScene::tutorial2() {}

void AxGameScene::tutorial3() {}

void AxGameScene::tutorial4() {}

void AxGameScene::tutorial5() {}

void AxGameScene::tutorial6() {}
