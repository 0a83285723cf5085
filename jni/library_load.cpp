// Loading the library into a Java VM makes the activity the game's platform.
#include <jni.h>

#include <memory>

#include "SDK/Cores/AxGameCenter.h"
#include "jni/AxJniPlatform.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    AxGameCenter::setBridgeFactory([vm] { return std::make_unique<AxJniPlatform>(vm); });
    return JNI_VERSION_1_6;
}
