/*
 * Calls one argument-less method on the running activity through JNI. The chain is class, static
 * getter, activity object, method, call, and each link needs the one before it, so the first
 * failure is logged and ends the chain with false.
 */
#include "JavaBridge.h"

#include "engine/base/Log.h"

namespace eng::android {
namespace {

// True when the last JNI call threw; the exception is described to the log and cleared, so
// that the native side can go on calling JNI.
bool threw(JNIEnv* env)
{
    if (!env->ExceptionCheck()) {
        return false;
    }
    // Describing comes first because it needs the exception still pending; clearing would leave
    // nothing to print.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

}  // namespace

bool callActivity(JNIEnv* env, const ActivityCall& call)
{
    if (env == nullptr) {
        ENG_LOGW("java: no JNI environment on this thread; %s.%s not called", call.classPath, call.method);
        return false;
    }
    jclass activityClass = env->FindClass(call.classPath);
    // threw() stands first in each of these tests so that it runs even when the result is null,
    // and no exception stays pending for the next JNI call.
    if (threw(env) || activityClass == nullptr) {
        ENG_LOGW("java: class %s not found; %s not called", call.classPath, call.method);
        return false;
    }
    bool called = false;
    jmethodID instance = env->GetStaticMethodID(activityClass, call.instanceMethod, call.instanceSignature);
    if (threw(env) || instance == nullptr) {
        ENG_LOGW("java: %s has no static %s%s", call.classPath, call.instanceMethod, call.instanceSignature);
    } else {
        jobject activity = env->CallStaticObjectMethod(activityClass, instance);
        if (threw(env) || activity == nullptr) {
            ENG_LOGW("java: %s.%s gave no activity; %s not called", call.classPath, call.instanceMethod, call.method);
        } else {
            jmethodID method = env->GetMethodID(activityClass, call.method, call.signature);
            if (threw(env) || method == nullptr) {
                ENG_LOGW("java: %s has no method %s%s", call.classPath, call.method, call.signature);
            } else {
                env->CallVoidMethod(activity, method);
                called = !threw(env);
                if (!called) {
                    ENG_LOGW("java: %s.%s threw", call.classPath, call.method);
                }
            }
            // Local references are otherwise freed only on return to Java, which a native frame
            // loop may not do for a long time.
            env->DeleteLocalRef(activity);
        }
    }
    env->DeleteLocalRef(activityClass);
    return called;
}

}  // namespace eng::android
