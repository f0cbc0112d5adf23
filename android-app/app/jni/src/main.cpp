// The phone's entry point: the activity loads libmain.so and calls SDL's main on a thread of
// its own; the game runs there until the activity ends.
#include <SDL_main.h>

#include "AndroidApp.h"
#include "app/AppDelegate.h"
#include "services/jniTest.h"

int main(int argc, char* argv[])
{
    AppDelegate app;
    const eng::android::ActivityCall exitCall{jniTest::kActivityClass, jniTest::kGetInstanceMethod,
                                              jniTest::kGetInstanceSignature, jniTest::kExitMethod,
                                              jniTest::kExitSignature};
    return eng::android::runApplication(app, exitCall);
}
