// A fixture for game_includes.sh: every include marked "flagged" must be reported and no other.
#include <SDL.h>  // flagged
#  include "SDL_mixer.h"  // flagged
#include <SDL2/SDL_image.h>  // flagged
#include "desktop/Host.h"  // flagged
#include "../../desktop/InputScript.h"  // flagged
#include "HostOptions.h"  // flagged: a desktop header, by its name
#include "Monkey.h"  // the game's own header of the same name as a desktop one
#include "engine/scene/Node.h"
#include "engine/ui/FontRenderer.h"
#include <string>
// #include <SDL.h> in a comment
