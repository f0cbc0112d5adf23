#pragma once

#include <memory>

#include "engine/ui/FontRenderer.h"

namespace eng::ui {

// The SDL_ttf font renderer. Needs no display; opened fonts stay cached for the program's life.
std::unique_ptr<FontRenderer> createSdlFontRenderer();

}  // namespace eng::ui
