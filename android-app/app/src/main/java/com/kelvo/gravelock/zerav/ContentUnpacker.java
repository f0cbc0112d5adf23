package com.kelvo.gravelock.zerav;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Copies the packaged content (the assets under "content/") into the app's internal storage,
 * where the native side reads it as files. Done again only when the installed package changes.
 */
final class ContentUnpacker {
    private static final String TAG = "zerav";
    private static final String DIR = "content";
    private static final String STAMP = ".unpacked";

    private ContentUnpacker() {}

    static void unpack(Context context) {
        File target = new File(context.getFilesDir(), DIR);
        File stamp = new File(target, STAMP);
        String version = packageVersion(context);
        if (version.equals(readStamp(stamp))) {
            return;
        }
        try {
            deleteTree(target);
            copyTree(context.getAssets(), DIR, target);
            try (OutputStream out = new FileOutputStream(stamp)) {
                out.write(version.getBytes(StandardCharsets.UTF_8));
            }
        } catch (IOException e) {
            // The game still starts; missing content is logged on the native side.
            Log.e(TAG, "content could not be unpacked", e);
        }
    }

    private static String packageVersion(Context context) {
        try {
            PackageInfo info = context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
            return Long.toString(info.lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "";
        }
    }

    private static String readStamp(File stamp) {
        try (InputStream in = new FileInputStream(stamp)) {
            ByteArrayOutputStream text = new ByteArrayOutputStream();
            copy(in, text);
            return new String(text.toByteArray(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    // An asset path with children is a folder; one without is a file.
    private static void copyTree(AssetManager assets, String path, File to) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
                copy(in, out);
            }
            return;
        }
        if (!to.isDirectory() && !to.mkdirs()) {
            throw new IOException("cannot make " + to);
        }
        for (String child : children) {
            copyTree(assets, path + "/" + child, new File(to, child));
        }
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        for (int n; (n = in.read(buffer)) > 0; ) {
            out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        file.delete();
    }
}
