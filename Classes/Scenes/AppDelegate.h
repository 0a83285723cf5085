#pragma once

#include "engine/base/geometry.h"
#include "engine/core/application.h"

// The game's answer to the app's launch, background and foreground events.
class AppDelegate : public engine::Application {
  public:
    AppDelegate() = default;
    // Releases the service singletons the game made.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design size for a screen of that aspect (width / height): the first of the four supported
    // sizes whose own aspect, with a tolerance of 0.01, is not below it; the widest otherwise.
    static engine::Size designResolutionForAspect(float aspect);
};
