#pragma once

#include <memory>

#include "Scenes/AppDelegate.h"
#include "tests/support/temp_dir.h"

class AxGameScene;

// The game on the headless backend, in a save folder of its own, in English, logging to its file
// only: what the benches that play whole matches boot. The save and the asset paths are set when it
// is made; the game starts with `boot()`, once whatever drives it (a match runner, the game bot) is
// in place, as the program makes those first too.
class HeadlessGame {
  public:
    HeadlessGame();
    ~HeadlessGame();

    void boot();
    // Takes the game and the director down (once; the destructor does it otherwise).
    void shutDown();

    // The match on the stage, if one is.
    static AxGameScene* match();

  private:
    testing_support::TempDir m_save;
    std::unique_ptr<AppDelegate> m_app;
};
