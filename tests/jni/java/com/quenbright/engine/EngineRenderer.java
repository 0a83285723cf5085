package com.quenbright.engine;

// The engine's renderer as the app drives it: the surface callbacks go to the game's native side.
public class EngineRenderer {
    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    public void onSurfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    public void onDrawFrame() {
        nativeRender();
    }

    public void onPause() {
        nativeOnPause();
    }

    public void onResume() {
        nativeOnResume();
    }

    private native void nativeInit(int width, int height);
    private native void nativeRender();
    private native void nativeOnPause();
    private native void nativeOnResume();
}
