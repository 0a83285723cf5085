#pragma once

#include <jni.h>

#include <string>

#include "SDK/Cores/AxPlatformBridge.h"

// The bridge to the Android activity: each operation calls one Java method of the activity class
// (fetched anew through its static "getActivity") and returns at once. A missing class or method, or
// a Java exception, is logged in one line and cleared, and the operation counts as "not available":
// a query answers false, an action does nothing. Calls come from the main thread, which is attached
// to the Java VM.
class AxJniPlatform : public AxPlatformBridge {
  public:
    static constexpr const char* kActivityClass = "com/quenbright/shuttleduel/ShuttleDuel";

    // `activityClass` in JNI form; tests name stand-ins of the activity.
    explicit AxJniPlatform(JavaVM* vm, std::string activityClass = kActivityClass);
    ~AxJniPlatform() override;

    const char* name() const override { return "jni"; }

    void hideBanner() override;
    void showBanner(int placement, int position) override;
    bool isExistVideoAd(int placement) override;
    void showVideoAd(int placement) override;
    bool isExistOffer(int placement, int kind) override;
    void showOffer(int placement, int kind) override;
    bool isExistMoreGame(int placement) override;
    void showMoreGame(int placement) override;
    bool isExistNativeAd(int placement, int kind) override;
    void hideNativeAd() override;
    void showNativeAd(float x, float y, float width, float height, int placement) override;
    bool isExistIconRecommend() override;
    void hideIconRecommend() override;
    void showIconRecommend(float x, float y, float width, float height, int placement) override;
    bool isExistGiftAd(int placement) override;
    void showGiftAd(int placement) override;
    void showRankList() override;
    void submitScore(int score) override;
    bool isExistInterstitial(int placement) override;
    void showInterstitial(bool flag, int phase, int placement, int extra) override;
    void showGameReviews() override;
    void showExitAd() override;
    void uploadEvent(const std::string& name, const std::string& value) override;

  private:
    class Call;

    // Calls a `void` or `boolean` instance method with the arguments that follow `signature`, given
    // in their promoted C types (jint as int, jfloat as double, jboolean as int, jstring as pointer).
    void callVoid(const char* method, const char* signature, ...);
    bool callBoolean(const char* method, const char* signature, ...);
    // The activity class, or nullptr (with the exception logged and cleared) when it is missing.
    jclass activityClass(JNIEnv* env);

    JavaVM* m_vm;
    std::string m_activityClass;
    jclass m_class = nullptr;  // global reference, looked up on first use
};
