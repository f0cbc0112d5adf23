/*
 * Turns a host event into its script wording or into a direct call on the director. Both switches
 * need a case for a new enumerator, or it yields an empty string and no call.
 */
#include "HostEvent.h"

#include "engine/app/Director.h"

namespace zerav {

const char* scriptWords(HostEvent event)
{
    switch (event) {
    case HostEvent::FocusLost:
        return "focus lost";
    case HostEvent::Background:
        return "background";
    case HostEvent::Foreground:
        return "foreground";
    }
    return "";
}

void deliverHostEvent(eng::Director& director, HostEvent event)
{
    switch (event) {
    case HostEvent::FocusLost:
        director.handleFocusLost();
        break;
    case HostEvent::Background:
        director.handleEnterBackground();
        break;
    case HostEvent::Foreground:
        director.handleEnterForeground();
        break;
    }
}

} // namespace zerav
