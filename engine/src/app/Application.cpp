/*
 * By default, stops the Director's animation in the background and starts it again on return.
 */
#include "engine/app/Application.h"

#include "engine/app/Director.h"

namespace eng {

void Application::applicationDidEnterBackground() { Director::getInstance().stopAnimation(); }

void Application::applicationWillEnterForeground() { Director::getInstance().startAnimation(); }

}  // namespace eng
