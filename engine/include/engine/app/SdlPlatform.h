#pragma once

#include <memory>

#include "engine/app/PlatformEvents.h"

namespace eng {

// The SDL event pump (in engine_sdl). sdlWindow is the SDL_Window of the view (see
// getSdlWindow in SdlGraphics.h), as an opaque pointer, not owned; its size maps mouse points
// to design coordinates. Switches off SDL's mouse emulation of touches and touch emulation of
// the mouse, so that each press arrives once: the mouse is finger 0, real fingers 1 and up.
// Null (logged) when SDL's event subsystem cannot start.
std::unique_ptr<PlatformEvents> createSdlPlatformEvents(void* sdlWindow);

}  // namespace eng
