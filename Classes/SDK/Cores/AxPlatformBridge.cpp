/*
 * Asks the application object, if there is one, to quit.
 */
#include "SDK/Cores/AxPlatformBridge.h"

#include "engine/core/application.h"

void AxPlatformBridge::showExitAd() {
    if (engine::Application* app = engine::Application::getInstance()) app->requestQuit();
}
