package com.kelvo.gravelock.zerav;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDL's activity underneath loads the native libraries, makes the surface
 * and runs the game's main on a thread of its own; this class adds what the game calls on the
 * Java side: {@link #getInstance} and {@link #exitGame}.
 */
public class AppActivity extends SDLActivity {
    private static AppActivity running;

    /** The running activity (null before it is made and after it is gone); called from native code. */
    public static Object getInstance() {
        return running;
    }

    /** Ends the application; called from native code on the game's thread when the player leaves. */
    public void exitGame() {
        runOnUiThread(this::finish);
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        running = this;
        // Before SDL starts the native side: the game reads its content as plain files.
        ContentUnpacker.unpack(this);
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        if (running == this) {
            running = null;
        }
    }

    /** The native libraries, in load order; "main" is the game. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }
}
