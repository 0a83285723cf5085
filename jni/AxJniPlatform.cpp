/*
 * Turns each platform operation into a call of a Java method on the app's activity object. The
 * operation names the method and its JNI signature, and a Call looks up the environment, the
 * class, the activity and the method, in that order. The Java method runs only when all four were
 * found; otherwise the operation does nothing, or answers false. Only the class reference is kept
 * from one operation to the next, while the activity and the method are looked up anew.
 */
#include "jni/AxJniPlatform.h"

#include <cstdarg>

#include "engine/base/log.h"

namespace {

// One line for a pending Java exception, which is then cleared; true when there was one. Nothing
// else may be called through JNI while an exception is pending.
bool clearPendingException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // The local reference in thrown stays valid after the clearing, so the exception can still be
    // asked to describe itself.
    env->ExceptionClear();
    std::string text = "unknown";
    if (jclass cls = env->GetObjectClass(thrown)) {
        jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
        jstring description =
            toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // A failed lookup of toString leaves an exception pending, and toString can throw one of
        // its own. This check covers both, and the text stays "unknown".
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (description) {
            if (const char* chars = env->GetStringUTFChars(description, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(description, chars);
            }
        }
    }
    engine::log("java exception during %s: %s", during, text.c_str());
    return true;
}

}  // namespace

// Everything one operation needs: the thread's environment, a local frame that frees the call's
// references afterwards, the activity and the method. `ok()` is false when any of them is missing.
class AxJniPlatform::Call {
  public:
    // Stops at the first thing it cannot get, which leaves m_method null and ok() false.
    Call(AxJniPlatform& platform, const char* method, const char* signature) {
        // GetEnv only looks up the environment and does not attach the thread, so an operation
        // from an unattached thread is dropped here.
        if (platform.m_vm->GetEnv(reinterpret_cast<void**>(&m_env), JNI_VERSION_1_6) != JNI_OK) {
            engine::log("platform bridge: this thread is not attached to the Java VM (%s)", method);
            m_env = nullptr;
            return;
        }
        // Asks for room for eight local references. The fullest case is a first uploadEvent that
        // throws: the class, the activity and two strings make four, and describing the exception
        // adds three, so seven.
        if (m_env->PushLocalFrame(8) != JNI_OK) {
            clearPendingException(m_env, method);
            m_env = nullptr;
            return;
        }
        m_framed = true;
        jclass cls = platform.activityClass(m_env);
        if (!cls) return;
        m_activity = getActivity(cls, method);
        if (!m_activity) return;
        m_method = m_env->GetMethodID(cls, method, signature);
        if (clearPendingException(m_env, method)) m_method = nullptr;
    }
    // Pops only a frame this object pushed; otherwise it would free references belonging to the
    // code further up. The activity and any string made during the call are invalid from here on.
    ~Call() {
        if (m_framed) m_env->PopLocalFrame(nullptr);
    }

    // The method is looked up last, so having it proves that the environment and the activity are
    // there too.
    bool ok() const { return m_method != nullptr; }
    JNIEnv* env() const { return m_env; }
    jobject activity() const { return m_activity; }
    jmethodID method() const { return m_method; }

  private:
    // The descriptor has to match the Java declaration exactly, which returns Object and not the
    // activity's own type. A null activity without an exception also counts as missing.
    jobject getActivity(jclass cls, const char* during) {
        jmethodID get = m_env->GetStaticMethodID(cls, "getActivity", "()Ljava/lang/Object;");
        if (clearPendingException(m_env, during) || !get) return nullptr;
        engine::log("get android activity");
        jobject activity = m_env->CallStaticObjectMethod(cls, get);
        if (clearPendingException(m_env, during)) return nullptr;
        return activity;
    }

    JNIEnv* m_env = nullptr;
    bool m_framed = false;
    jobject m_activity = nullptr;
    jmethodID m_method = nullptr;
};

// Makes no JNI call; the class is looked up by the first operation. The name goes to FindClass, so
// it is written with slashes between packages.
AxJniPlatform::AxJniPlatform(JavaVM* vm, std::string activityClass)
    : m_vm(vm), m_activityClass(std::move(activityClass)) {}

// A global reference lasts until it is deleted, and deleting it needs an environment, so the last
// owner should be destroyed on an attached thread.
AxJniPlatform::~AxJniPlatform() {
    JNIEnv* env = nullptr;
    if (m_class && m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(m_class);
}

// A failed lookup is not remembered, so the next operation tries again.
jclass AxJniPlatform::activityClass(JNIEnv* env) {
    if (m_class) return m_class;
    // Found once, from the thread the game first calls on (which sees the app's classes), and kept.
    jclass local = env->FindClass(m_activityClass.c_str());
    if (clearPendingException(env, m_activityClass.c_str()) || !local) return nullptr;
    // The reference from FindClass dies with the Call's frame; a global one outlives it and is
    // valid on any thread.
    m_class = static_cast<jclass>(env->NewGlobalRef(local));
    return m_class;
}

// The compiler does not check the variable arguments against the signature. Their number, order
// and types have to follow its letters: "(II)Z" reads two ints and belongs to callBoolean, "(I)V"
// reads one and belongs here.
void AxJniPlatform::callVoid(const char* method, const char* signature, ...) {
    Call call(*this, method, signature);
    if (!call.ok()) return;
    va_list args;
    va_start(args, signature);
    call.env()->CallVoidMethodV(call.activity(), call.method(), args);
    va_end(args);
    clearPendingException(call.env(), method);
}

// False can mean that Java said no, that something was missing, or that the method threw.
bool AxJniPlatform::callBoolean(const char* method, const char* signature, ...) {
    Call call(*this, method, signature);
    if (!call.ok()) return false;
    va_list args;
    va_start(args, signature);
    const jboolean answer = call.env()->CallBooleanMethodV(call.activity(), call.method(), args);
    va_end(args);
    // The returned value means nothing after an exception, so this check comes before it is used.
    if (clearPendingException(call.env(), method)) return false;
    return answer != JNI_FALSE;
}

// The table of the activity's methods. Some operations pass only part of their arguments, as the
// activity declares them.
void AxJniPlatform::hideBanner() {
    callVoid("hideBanner", "()V");
}
void AxJniPlatform::showBanner(int, int position) {
    callVoid("showBanner", "(I)V", position);
}
bool AxJniPlatform::isExistVideoAd(int placement) {
    return callBoolean("isExistVideoAd", "(I)Z", placement);
}
void AxJniPlatform::showVideoAd(int placement) {
    callVoid("showVideoAd", "(I)V", placement);
}
bool AxJniPlatform::isExistOffer(int, int kind) {
    return callBoolean("isExistOffer", "(I)Z", kind);
}
void AxJniPlatform::showOffer(int, int kind) {
    callVoid("showOffer", "(I)V", kind);
}
bool AxJniPlatform::isExistMoreGame(int) {
    return callBoolean("isExistMoreGame", "()Z");
}
void AxJniPlatform::showMoreGame(int) {
    callVoid("showMoreGame", "()V");
}
bool AxJniPlatform::isExistNativeAd(int placement, int kind) {
    return callBoolean("isExistNativeAd", "(II)Z", placement, kind);
}
void AxJniPlatform::hideNativeAd() {
    callVoid("hideNativeAd", "()V");
}
void AxJniPlatform::showNativeAd(float x, float y, float width, float height, int placement) {
    // Floats passed as variable arguments become doubles, and JNI reads a double for each F; the
    // casts spell that out.
    callVoid("showNativeAd", "(FFFFI)V", double(x), double(y), double(width), double(height), placement);
}
bool AxJniPlatform::isExistIconRecommend() {
    return callBoolean("isExistIconRecommend", "()Z");
}
void AxJniPlatform::hideIconRecommend() {
    callVoid("hideIconRecommend", "()V");
}
void AxJniPlatform::showIconRecommend(float x, float y, float width, float height, int) {
    callVoid("showIconRecommend", "(FFFF)V", double(x), double(y), double(width), double(height));
}
bool AxJniPlatform::isExistGiftAd(int placement) {
    return callBoolean("isExistGiftAd", "(I)Z", placement);
}
void AxJniPlatform::showGiftAd(int placement) {
    callVoid("showGiftAd", "(I)V", placement);
}
void AxJniPlatform::showRankList() {
    callVoid("showRankList", "()V");
}
void AxJniPlatform::submitScore(int score) {
    callVoid("submitScore", "(I)V", score);
}
bool AxJniPlatform::isExistInterstitial(int placement) {
    return callBoolean("isExistInterstitial", "(I)Z", placement);
}
void AxJniPlatform::showInterstitial(bool flag, int phase, int placement, int extra) {
    callVoid("showInterstitial", "(ZIII)V", flag ? JNI_TRUE : JNI_FALSE, phase, placement, extra);
}
void AxJniPlatform::showGameReviews() {
    callVoid("showGameReviews", "()V");
}
void AxJniPlatform::showExitAd() {
    callVoid("showExitAd", "()V");
}

// Makes its own Call instead of using callVoid, because the strings need its environment and have
// to be created inside its frame, which then frees them.
void AxJniPlatform::uploadEvent(const std::string& name, const std::string& value) {
    const char* method = "uploadEvent";
    Call call(*this, method, "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!call.ok()) return;
    JNIEnv* env = call.env();
    jstring jname = env->NewStringUTF(name.c_str());
    // Creating a string can throw, so this check comes before the second string is made.
    if (clearPendingException(env, method) || !jname) return;
    jstring jvalue = env->NewStringUTF(value.c_str());
    if (clearPendingException(env, method) || !jvalue) return;
    env->CallVoidMethod(call.activity(), call.method(), jname, jvalue);
    clearPendingException(env, method);
}
