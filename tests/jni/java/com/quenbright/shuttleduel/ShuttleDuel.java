package com.quenbright.shuttleduel;

import java.util.ArrayList;
import java.util.List;

// A stand-in for the app's activity: it records every call the game makes, answers queries with
// `answer`, and can throw from one named method.
public class ShuttleDuel {
    private static final ShuttleDuel activity = new ShuttleDuel();
    private static final List<String> calls = new ArrayList<>();
    public static boolean answer = false;
    public static String throwFrom = "";

    static synchronized void record(String call) {
        calls.add(call);
        if (!throwFrom.isEmpty() && call.startsWith(throwFrom + "(")) {
            throwFrom = "";
            throw new IllegalStateException("the activity failed in " + call);
        }
    }

    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static Object getActivity() {
        record("getActivity()");
        return activity;
    }

    public void hideBanner() { record("hideBanner()"); }
    public void showBanner(int a) { record("showBanner(" + a + ")"); }
    public boolean isExistVideoAd(int a) { record("isExistVideoAd(" + a + ")"); return answer; }
    public void showVideoAd(int a) { record("showVideoAd(" + a + ")"); }
    public boolean isExistOffer(int a) { record("isExistOffer(" + a + ")"); return answer; }
    public void showOffer(int a) { record("showOffer(" + a + ")"); }
    public boolean isExistMoreGame() { record("isExistMoreGame()"); return answer; }
    public void showMoreGame() { record("showMoreGame()"); }
    public boolean isExistNativeAd(int a, int b) { record("isExistNativeAd(" + a + "," + b + ")"); return answer; }
    public void hideNativeAd() { record("hideNativeAd()"); }
    public void showNativeAd(float a, float b, float c, float d, int e) {
        record("showNativeAd(" + a + "," + b + "," + c + "," + d + "," + e + ")");
    }
    public boolean isExistIconRecommend() { record("isExistIconRecommend()"); return answer; }
    public void hideIconRecommend() { record("hideIconRecommend()"); }
    public void showIconRecommend(float a, float b, float c, float d) {
        record("showIconRecommend(" + a + "," + b + "," + c + "," + d + ")");
    }
    public boolean isExistGiftAd(int a) { record("isExistGiftAd(" + a + ")"); return answer; }
    public void showGiftAd(int a) { record("showGiftAd(" + a + ")"); }
    public void showRankList() { record("showRankList()"); }
    public void submitScore(int a) { record("submitScore(" + a + ")"); }
    public boolean isExistInterstitial(int a) { record("isExistInterstitial(" + a + ")"); return answer; }
    public void showInterstitial(boolean a, int b, int c, int d) {
        record("showInterstitial(" + a + "," + b + "," + c + "," + d + ")");
    }
    public void showGameReviews() { record("showGameReviews()"); }
    public void showExitAd() { record("showExitAd()"); }
    public void uploadEvent(String a, String b) { record("uploadEvent(" + a + "," + b + ")"); }

    // The game's exported callbacks.
    public native void onGameSignInSuccessed(boolean success);
    public native void onGameVideoWatched();
    public native void onGameTaskFinishReward();
    public native void onGameIconClicked();

    // The four callbacks, in order, from the calling thread or from a thread of the activity's own.
    public static void callBack(boolean signedIn) {
        activity.onGameSignInSuccessed(signedIn);
        activity.onGameVideoWatched();
        activity.onGameTaskFinishReward();
        activity.onGameIconClicked();
    }

    public static void callBackFromThread(boolean signedIn) throws InterruptedException {
        Thread platform = new Thread(() -> callBack(signedIn), "activity");
        platform.start();
        platform.join();
    }
}
