#pragma once

#include <jni.h>

namespace eng::android {

// One call into the activity's Java side: a static method of the activity's class hands out
// the running activity, then one of its instance methods is called. Every text is used as it
// is given (class path with slashes, JNI signatures); none is copied.
struct ActivityCall {
    const char* classPath;        // "com/example/AppActivity"
    const char* instanceMethod;   // the static method that returns the activity
    const char* instanceSignature;  // "()Ljava/lang/Object;"
    const char* method;           // the activity's instance method to call
    const char* signature;        // "()V": no arguments, no result
};

// Makes the call on the calling thread, which must be attached to the Java VM (the thread the
// activity started the native side on: its class loader is the one that finds the activity's
// class). Releases every local reference it made. When the class, a method or the activity
// cannot be had, or the Java side throws, it logs why, clears the pending exception and returns
// false; nothing else happens.
bool callActivity(JNIEnv* env, const ActivityCall& call);

}  // namespace eng::android
