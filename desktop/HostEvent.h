#pragma once

namespace eng {
class Director;
}

namespace zerav {

// What the platform tells the program besides input: the window loses focus, the app goes to
// the background or comes back. Scripts and the monkey send them as the event pump would.
enum class HostEvent { FocusLost, Background, Foreground };

// The script's words for it: "focus lost", "background", "foreground".
const char* scriptWords(HostEvent event);

// Hands the event to the director at once, as the event pump does.
void deliverHostEvent(eng::Director& director, HostEvent event);

} // namespace zerav
