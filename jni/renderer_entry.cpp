// The engine renderer's native side, declared in com.quenbright.engine.EngineRenderer:
//   native void nativeInit(int width, int height);  // each time the drawing surface is created
//   native void nativeRender();                      // once per frame: one tick of the game
//   native void nativeOnPause();                     // the app went to the background
//   native void nativeOnResume();                    // the app came back
// All on the renderer's thread, which is the game's main thread.
#include <jni.h>

#include "jni/renderer_entry.h"

#include <memory>

#include "Scenes/AppDelegate.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/core/notification_center.h"
#include "engine/core/renderer.h"

namespace {
// The application delegate, made by the first surface and kept for the life of the library.
std::unique_ptr<AppDelegate>& app() {
    static std::unique_ptr<AppDelegate> instance;
    return instance;
}
}  // namespace

void shutdownEmbeddedGame() {
    app().reset();
    engine::Director::destroyInstance();
}

extern "C" {

JNIEXPORT void JNICALL Java_com_quenbright_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                            jint height) {
    engine::Director* director = engine::Director::getInstance();
    if (app() || director->getOpenGLView()) {
        // The surface was lost and made again: the game goes on, the graphics state is rebuilt.
        if (engine::Renderer* renderer = director->getRenderer()) {
            renderer->invalidateStateCache();
            renderer->reloadPrograms();
            renderer->reloadTextures();
        }
        engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
        return;
    }
    const engine::Size frame{static_cast<float>(width), static_cast<float>(height)};
    if (engine::GLView* view = engine::GLView::sharedOpenGLView())
        view->setFrameSize(frame.width, frame.height);
    app() = std::make_unique<AppDelegate>();
    // This desktop build has no Android surface to draw on: the game runs on the headless backend.
    app()->startEmbedded(std::make_unique<engine::HeadlessBackend>(frame));
}

JNIEXPORT void JNICALL Java_com_quenbright_engine_EngineRenderer_nativeRender(JNIEnv*, jobject) {
    if (app()) engine::Director::getInstance()->drawScene();
}

JNIEXPORT void JNICALL Java_com_quenbright_engine_EngineRenderer_nativeOnPause(JNIEnv*, jobject) {
    if (app()) app()->enterBackground();
}

JNIEXPORT void JNICALL Java_com_quenbright_engine_EngineRenderer_nativeOnResume(JNIEnv*, jobject) {
    if (app()) app()->enterForeground();
}

}  // extern "C"
