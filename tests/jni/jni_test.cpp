// The game inside a real Java VM: the renderer entry, every call to the activity, and the activity's
// callbacks from its own threads.
#include <gtest/gtest.h>

#ifndef SHUTTLEDUEL_HAVE_JVM

// Takes the place of the whole suite when no VM is available, so the run reports a skip instead of
// silently having no Jni tests. It can share its suite name with the fixture below because only
// one of the two branches is compiled.
TEST(Jni, NeedsAJavaVM) {
    GTEST_SKIP() << "no JDK was found at configure time; ./test installs one";
}

#else

#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SDK/Cores/AxGameCenter.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"
#include "engine/core/notification_center.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "jni/AxJniPlatform.h"
#include "jni/renderer_entry.h"
#include "tests/support/log_capture.h"

namespace {

// Null until the first env() call creates the VM. The bridge factories that the tests install read
// it when they run, so it has to be set by then.
JavaVM* g_vm = nullptr;

// One VM per process (a VM cannot be made twice); the game's library is loaded into it the way the
// app loads it, so its exported names are what the VM binds.
JNIEnv* env() {
    // The initializer runs once, and a failure is remembered as null, so later tests skip instead
    // of trying again. A JNIEnv is valid only on the thread it was made for, so every helper here
    // has to run on the test's main thread.
    static JNIEnv* e = [] {
        // The option keeps a raw pointer into this string, so the string must live until
        // JNI_CreateJavaVM has returned.
        std::string classPath = std::string("-Djava.class.path=") + JNI_TEST_CLASSES;
        // -Xrs reduces the VM's use of operating system signals, and -Xcheck:jni makes it check
        // the JNI calls made here and in the game. The number of entries must match nOptions.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        JNIEnv* made = nullptr;
        if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&made), &args) != JNI_OK)
            return (JNIEnv*)nullptr;
        jclass renderer = made->FindClass("com/quenbright/engine/EngineRenderer");
        jmethodID load = made->GetStaticMethodID(renderer, "load", "(Ljava/lang/String;)V");
        made->CallStaticVoidMethod(renderer, load, made->NewStringUTF(JNI_TEST_LIBRARY));
        // A library that fails to load shows only as a pending exception. It is printed and env()
        // yields null, although g_vm is already set by then.
        if (made->ExceptionCheck()) {
            made->ExceptionDescribe();
            return (JNIEnv*)nullptr;
        }
        return made;
    }();
    return e;
}

// Clears what it finds as well as failing the test, because most JNI functions must not be called
// while an exception is pending and the rest of the test still makes such calls.
void expectNoJavaException() {
    if (env()->ExceptionCheck()) {
        env()->ExceptionDescribe();
        env()->ExceptionClear();
        ADD_FAILURE() << "a Java exception escaped";
    }
}

// Frees the local references a helper makes, as returning from a native method would.
struct LocalFrame {
    // The 16 is the room the VM guarantees for local references, not a hard limit.
    LocalFrame() { env()->PushLocalFrame(16); }
    // Passing null carries no reference out to the enclosing frame, so a function using LocalFrame
    // must not return a local reference made inside it.
    ~LocalFrame() { env()->PopLocalFrame(nullptr); }
};

// Returns a local reference, so callers open a LocalFrame first; the test's main thread has no
// native method whose return would free it.
jclass activityClass() {
    return env()->FindClass("com/quenbright/shuttleduel/ShuttleDuel");
}

// What the activity was called with since the last look, one call per line.
std::string takeCalls() {
    LocalFrame frame;
    jclass cls = activityClass();
    auto text = static_cast<jstring>(env()->CallStaticObjectMethod(
        cls, env()->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;")));
    expectNoJavaException();
    if (!text) return "";
    const char* chars = env()->GetStringUTFChars(text, nullptr);
    // Copied before the release, after which the characters may no longer be read.
    std::string calls = chars;
    env()->ReleaseStringUTFChars(text, chars);
    return calls;
}

// The answer sits in a static Java field that TearDown does not reset, so a test that depends on
// it sets it first.
void setAnswer(bool yes) {
    LocalFrame frame;
    jclass cls = activityClass();
    env()->SetStaticBooleanField(cls, env()->GetStaticFieldID(cls, "answer", "Z"),
                                 yes ? JNI_TRUE : JNI_FALSE);
}

// Names the Java method that is to throw. The tests count on one throw per setting: after
// getActivity has thrown for hideBanner, the next query gets through again.
void throwFrom(const char* method) {
    LocalFrame frame;
    jclass cls = activityClass();
    env()->SetStaticObjectField(cls, env()->GetStaticFieldID(cls, "throwFrom", "Ljava/lang/String;"),
                                env()->NewStringUTF(method));
}

// The name given must be that of a static Java method taking one boolean. For callBackFromThread
// the test relies on the Java thread having made its reports by the time this returns, since a
// single drawScene() then has to deliver them.
void callBack(const char* how, bool signedIn) {
    LocalFrame frame;
    jclass cls = activityClass();
    env()->CallStaticVoidMethod(cls, env()->GetStaticMethodID(cls, how, "(Z)V"),
                                signedIn ? JNI_TRUE : JNI_FALSE);
    expectNoJavaException();
}

// Serves only as the identity under which listen() registers handlers and TearDown removes them;
// the work is done in the lambdas.
class Listener : public engine::Ref {
  public:
    Listener() = default;
};

class Jni : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!env()) GTEST_SKIP() << "the Java VM could not be started";
        // The process id keeps test processes running at the same time out of each other's saves.
        m_dir = std::filesystem::temp_directory_path() / ("shuttleduel-jni-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::getInstance()->setWritablePath(m_dir.string());
        engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR);
        // Drops calls recorded before this test, because the tests compare the recorded text
        // exactly.
        takeCalls();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there is nothing to undo.
        if (!env()) return;
        // The handlers capture this fixture, so they go first, before the shutdown steps could
        // post anything to them.
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_listener);
        AxGameCenter::releaseInstance();
        shutdownEmbeddedGame();
        engine::UserDefault::destroyInstance();
        std::error_code ec;
        // The error code overload keeps a failed clean-up from throwing out of TearDown.
        std::filesystem::remove_all(m_dir, ec);
    }

    void listen(const char* name) {
        // The lambda keeps the name pointer, not a copy of the text, so the string has to outlive
        // the registration.
        engine::NotificationCenter::getInstance()->addObserver(&m_listener, name, [this, name](engine::Ref*) {
            m_heard.push_back(name);
            m_threads.push_back(std::this_thread::get_id());
        });
    }

    testing_support::LogCapture m_log;
    std::filesystem::path m_dir;
    Listener m_listener;
    std::vector<std::string> m_heard;
    std::vector<std::thread::id> m_threads;
};

// The engine's renderer as Java holds it.
struct Renderer {
    jobject object;
    Renderer() {
        LocalFrame frame;
        jclass cls = env()->FindClass("com/quenbright/engine/EngineRenderer");
        // The local references die with the frame when the constructor ends, so the object is held
        // by a global one until the destructor deletes it.
        object = env()->NewGlobalRef(env()->NewObject(cls, env()->GetMethodID(cls, "<init>", "()V")));
    }
    ~Renderer() { env()->DeleteGlobalRef(object); }
    void call(const char* method, const char* signature, int w = 0, int h = 0) {
        LocalFrame frame;
        jclass cls = env()->GetObjectClass(object);
        // Only "(II)V" passes the width and height. Any other signature is called without
        // arguments, so "()V" is the only other one that fits.
        if (std::string(signature) == "(II)V") {
            env()->CallVoidMethod(object, env()->GetMethodID(cls, method, signature), w, h);
        } else {
            env()->CallVoidMethod(object, env()->GetMethodID(cls, method, signature));
        }
        expectNoJavaException();
    }
    void surfaceCreated(int w, int h) { call("onSurfaceCreated", "(II)V", w, h); }
    void drawFrame() { call("onDrawFrame", "()V"); }
};

TEST_F(Jni, FirstSurfaceStartsTheGameLaterOnesOnlyReportTheForeground) {
    listen("event_come_to_foreground");
    Renderer renderer;
    // The application must not exist yet, or the next call would not be the first surface; this
    // relies on the previous TearDown having shut the game down.
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    renderer.surfaceCreated(1024, 768);
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr) << "the first surface creates the application delegate";
    engine::Director* director = engine::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().width, 1024.f);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().height, 768.f);
    renderer.drawFrame();
    engine::Scene* first = director->getRunningScene();
    EXPECT_NE(first, nullptr) << "the first scene runs";
    EXPECT_TRUE(m_heard.empty());

    // The same two calls as before now stand for a return to the app: the delegate and the scene
    // keep their addresses, and one foreground event is heard.
    renderer.surfaceCreated(1024, 768);
    renderer.drawFrame();
    EXPECT_EQ(engine::Application::getInstance(), app) << "no second delegate";
    EXPECT_EQ(director->getRunningScene(), first) << "the first scene is not restarted";
    EXPECT_EQ(m_heard, std::vector<std::string>{"event_come_to_foreground"});

    renderer.call("onPause", "()V");
    EXPECT_FALSE(director->isAnimating());
    renderer.call("onResume", "()V");
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(Jni, EveryOperationCallsItsActivityMethod) {
    EXPECT_STREQ(AxGameCenter::getInstance()->bridge().name(), "jni");
    AxGameCenter* c = AxGameCenter::getInstance();
    // The expected text shows what crosses into Java: showBanner(2, 0) arrives as showBanner(0)
    // and showOffer(2, 5) as showOffer(5), while showVideoAd(2) keeps its argument. The fractions
    // are exact in binary, so they print without rounding.
    const struct {
        std::function<void()> call;
        const char* java;
    } actions[] = {
        {[c] { c->hideBanner(); }, "hideBanner()"},
        {[c] { c->showBanner(2, 0); }, "showBanner(0)"},
        {[c] { c->showVideoAd(2); }, "showVideoAd(2)"},
        {[c] { c->showOffer(2, 5); }, "showOffer(5)"},
        {[c] { c->showMoreGame(2); }, "showMoreGame()"},
        {[c] { c->hideNativeAd(); }, "hideNativeAd()"},
        {[c] { c->showNativeAd(0.25f, 0.5f, 0.125f, 0.75f, 2); }, "showNativeAd(0.25,0.5,0.125,0.75,2)"},
        {[c] { c->hideIconRecommend(); }, "hideIconRecommend()"},
        {[c] { c->showIconRecommend(0.25f, 0.5f, 0.125f, 0.75f, 2); },
         "showIconRecommend(0.25,0.5,0.125,0.75)"},
        {[c] { c->showGiftAd(0); }, "showGiftAd(0)"},
        {[c] { c->showRankList(); }, "showRankList()"},
        {[c] { c->submitScore(123456); }, "submitScore(123456)"},
        {[c] { c->showInterstitial(true, 2, 7, 0); }, "showInterstitial(true,2,7,0)"},
        {[c] { c->showGameReviews(); }, "showGameReviews()"},
        {[c] { c->showExitAd(); }, "showExitAd()"},
        {[c] { c->uploadEvent("taskitem_1203", "finish"); }, "uploadEvent(taskitem_1203,finish)"},
    };
    // Each operation asks for the activity anew, so every expected text begins with a
    // getActivity() line.
    for (const auto& a : actions) {
        a.call();
        EXPECT_EQ(takeCalls(), std::string("getActivity()\n") + a.java);
    }

    const struct {
        std::function<bool()> ask;
        const char* java;
    } queries[] = {
        {[c] { return c->isExistVideoAd(2); }, "isExistVideoAd(2)"},
        {[c] { return c->isExistOffer(2, 5); }, "isExistOffer(5)"},
        {[c] { return c->isExistMoreGame(2); }, "isExistMoreGame()"},
        {[c] { return c->isExistNativeAd(2, 1); }, "isExistNativeAd(2,1)"},
        {[c] { return c->isExistIconRecommend(); }, "isExistIconRecommend()"},
        {[c] { return c->isExistGiftAd(0); }, "isExistGiftAd(0)"},
        {[c] { return c->isExistInterstitial(8); }, "isExistInterstitial(8)"},
    };
    // Both answers are tried, so a query that ignored Java and returned a constant would fail in
    // one of the rounds.
    for (bool answer : {true, false}) {
        setAnswer(answer);
        for (const auto& q : queries) {
            EXPECT_EQ(q.ask(), answer) << q.java;
            EXPECT_EQ(takeCalls(), std::string("getActivity()\n") + q.java);
        }
    }
    EXPECT_TRUE(m_log.contains("get android activity"));
}

TEST_F(Jni, AThrowingOrMissingMethodIsNotAvailableAndTheGameCarriesOn) {
    AxGameCenter* c = AxGameCenter::getInstance();
    // With yes as the answer, a false from a query below can only come from the failure being
    // tested.
    setAnswer(true);
    throwFrom("isExistVideoAd");
    EXPECT_FALSE(c->isExistVideoAd(2)) << "a query that threw answers no";
    EXPECT_TRUE(m_log.contains("java exception during isExistVideoAd: java.lang.IllegalStateException"));
    takeCalls();
    c->submitScore(7);
    EXPECT_EQ(takeCalls(), "getActivity()\nsubmitScore(7)") << "later calls still arrive";

    throwFrom("getActivity");
    // The activity itself cannot be fetched here, so hideBanner() is never reached and only the
    // first line is recorded.
    c->hideBanner();
    EXPECT_EQ(takeCalls(), "getActivity()");
    EXPECT_TRUE(c->isExistGiftAd(0));
    takeCalls();

    // An older activity without the video methods.
    AxGameCenter::releaseInstance();
    AxGameCenter::setBridgeFactory(
        [] { return std::make_unique<AxJniPlatform>(g_vm, "com/quenbright/shuttleduel/OlderShuttleDuel"); });
    // The old pointer died with releaseInstance(); the new instance takes its bridge from the
    // factory set just before.
    c = AxGameCenter::getInstance();
    EXPECT_FALSE(c->isExistVideoAd(2));
    c->showVideoAd(2);
    EXPECT_TRUE(m_log.contains("java exception during isExistVideoAd: java.lang.NoSuchMethodError"));
    c->hideBanner();
    c->submitScore(9);
    // Four operations give four getActivity() lines. The two video calls find no method and add
    // nothing more, while hideBanner and submitScore each add their own line.
    EXPECT_EQ(takeCalls(),
              "getActivity()\ngetActivity()\ngetActivity()\nhideBanner()\ngetActivity()\nsubmitScore(9)");

    // No activity class at all.
    AxGameCenter::releaseInstance();
    AxGameCenter::setBridgeFactory(
        [] { return std::make_unique<AxJniPlatform>(g_vm, "com/nowhere/Activity"); });
    c = AxGameCenter::getInstance();
    EXPECT_FALSE(c->isExistInterstitial(3));
    c->showRankList();
    EXPECT_TRUE(m_log.contains("java.lang.NoClassDefFoundError"));
    expectNoJavaException();
    AxGameCenter::releaseInstance();
    // The factory outlives releaseInstance(), so the usual one is put back; otherwise later tests
    // would look for the class that does not exist.
    AxGameCenter::setBridgeFactory([] { return std::make_unique<AxJniPlatform>(g_vm); });
}

TEST_F(Jni, CallbacksFromAnActivityThreadArriveOnTheMainLoop) {
    engine::Director* director = engine::Director::getInstance();
    listen(AxGameCenter::kSignInSuccess);
    listen(AxGameCenter::kVideoWatched);

    callBack("callBackFromThread", true);
    EXPECT_TRUE(m_heard.empty()) << "nothing is delivered on the activity's thread";
    director->drawScene();
    // The literals are compared with the names listened for, so a change to the text of either
    // constant fails here.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"signInSuccess", "watchedVedioAd"}));

    callBack("callBackFromThread", false);
    director->drawScene();
    EXPECT_EQ(m_heard, (std::vector<std::string>{"signInSuccess", "watchedVedioAd", "watchedVedioAd"}))
        << "a failed sign-in posts nothing";
    // The handlers noted the thread they ran on, which must be this one even though Java called
    // from another.
    for (std::thread::id id : m_threads) EXPECT_EQ(id, std::this_thread::get_id());

    callBack("callBack", true);  // from the main thread: delivered at once
    // Three were heard before, and a successful callback adds two, with no drawScene() in between.
    EXPECT_EQ(m_heard.size(), 5u);
}

}  // namespace

#endif
