#include "engine/input/EventDispatcher.h"

namespace eng {

void EventDispatcher::pauseEventListenersForTarget(Node*) {}
void EventDispatcher::resumeEventListenersForTarget(Node*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}

}  // namespace eng
