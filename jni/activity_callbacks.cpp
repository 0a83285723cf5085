// The activity's answers, declared as native methods of com.quenbright.shuttleduel.ShuttleDuel:
//   native void onGameSignInSuccessed(boolean success);
//   native void onGameVideoWatched();
//   native void onGameTaskFinishReward();
//   native void onGameIconClicked();
// The activity may call them from any of its threads; the game hears them on its main loop.
#include <jni.h>

#include "SDK/Cores/AxGameCenter.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_quenbright_shuttleduel_ShuttleDuel_onGameSignInSuccessed(JNIEnv*, jobject,
                                                                                         jboolean success) {
    AxGameCenter::onGameSignInSuccessed(success != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_quenbright_shuttleduel_ShuttleDuel_onGameVideoWatched(JNIEnv*, jobject) {
    AxGameCenter::onGameVideoWatched();
}

JNIEXPORT void JNICALL Java_com_quenbright_shuttleduel_ShuttleDuel_onGameTaskFinishReward(JNIEnv*, jobject) {
    AxGameCenter::onGameTaskFinishReward();
}

JNIEXPORT void JNICALL Java_com_quenbright_shuttleduel_ShuttleDuel_onGameIconClicked(JNIEnv*, jobject) {
    AxGameCenter::onGameIconClicked();
}

}  // extern "C"
