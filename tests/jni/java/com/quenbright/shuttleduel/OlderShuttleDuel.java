package com.quenbright.shuttleduel;

// An older activity that lacks the video methods: the game must carry on without them.
public class OlderShuttleDuel {
    private static final OlderShuttleDuel activity = new OlderShuttleDuel();

    public static Object getActivity() {
        ShuttleDuel.record("getActivity()");
        return activity;
    }

    public void hideBanner() { ShuttleDuel.record("hideBanner()"); }
    public void submitScore(int a) { ShuttleDuel.record("submitScore(" + a + ")"); }
}
