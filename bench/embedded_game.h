#pragma once

#include <memory>

#include "Scenes/AppDelegate.h"
#include "engine/base/log.h"
#include "engine/core/backend.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/screen_on_stage.h"
#include "tests/support/temp_dir.h"

namespace bench {

// The game booted in a fresh save on the backend given, the way the program boots it, in English and
// logging to its file only; the bench drives its frames (needs SHUTTLEDUEL_ASSET_DIR).
class EmbeddedGame {
  public:
    explicit EmbeddedGame(std::unique_ptr<engine::Backend> backend) {
        testing_support::resetEngine();
        engine::setLogToStderr(false);
        engine::FileUtils::getInstance()->setWritablePath(m_save.str());
        engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
        m_app = std::make_unique<AppDelegate>();
        m_app->setLanguageOverride("en");
        m_opened = m_app->startEmbedded(std::move(backend));
    }
    ~EmbeddedGame() {
        m_app.reset();
        testing_support::resetEngine();
    }
    bool opened() const { return m_opened; }
    void frame() {
        draw();
        present();
    }
    // A frame in two halves, for a bench that reads the renderer's counts before the frame is shown.
    void draw() {
        m_app->getBackend()->pumpEvents();
        engine::Director::getInstance()->drawScene();
    }
    void present() { m_app->getBackend()->present(); }
    engine::Backend* backend() const { return m_app->getBackend(); }
    template <class T>
    T* waitFor(int frames = 600) {
        return testing_support::waitFor<T>([this] { frame(); }, frames);
    }

  private:
    testing_support::TempDir m_save;
    std::unique_ptr<AppDelegate> m_app;
    bool m_opened = false;
};

}  // namespace bench
