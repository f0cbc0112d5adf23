#pragma once

#include <memory>
#include <string>

#include "engine/backend/ViewFit.h"
#include "engine/render/GraphicsDevice.h"

namespace eng {

// Graphics devices on SDL2's 2D renderer. Both set SDL_HINT_RENDER_BATCHING before making
// their renderer, load PNG and JPEG through SDL_image and support render targets.

struct SdlWindowOptions {
    std::string title = "Zerav";
    // Window size in screen coordinates; the drawable may be larger on high-density screens.
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // SDL render driver ("opengl", "opengles2", "software"); empty = SDL's first choice.
    std::string driver;
};

// A window with a renderer. Null (logged) when there is no display or no renderer.
std::unique_ptr<GraphicsDevice> createSdlWindowDevice(const SdlWindowOptions& options = {});

// An off-screen surface of width x height pixels drawn by SDL's software renderer. Needs no
// display and no video initialisation: tests and headless runs use it.
std::unique_ptr<GraphicsDevice> createSdlHeadlessDevice(int width = 1280, int height = 720);

// Whether the device copies upright quads of one colour (drawQuads) as rectangles rather than
// filling them as two triangles. The software renderer fills triangles pixel by pixel but copies
// rectangles at blit speed, so this is on for it and off for the others, which draw a whole
// batch of triangles in one go. Tests turn it off to get the triangles. No effect on any other
// device.
void setSdlQuadCopies(GraphicsDevice& device, bool on);

// The SDL_Window behind a window device, as an opaque pointer (for the event pump); null for
// any other device.
void* getSdlWindow(GraphicsDevice& device);
// The SDL_Renderer behind an SDL device, as an opaque pointer; null for any other device.
void* getSdlRenderer(GraphicsDevice& device);
// The window's size in screen coordinates (what mouse and touch events use) and its whole
// drawable size in pixels (bars included); false for a device without a window.
bool getSdlWindowSizes(GraphicsDevice& device, int& windowWidth, int& windowHeight, int& pixelWidth,
                       int& pixelHeight);

// How the design area (of size design) fills the device's frame: the device's width and height
// become the view's, and the rest is bars. False for a device that is not an SDL device.
bool setSdlViewFit(GraphicsDevice& device, ViewFit fit, const Size& design);
// Exact for any other device.
ViewFit getSdlViewFit(const GraphicsDevice& device);
// The whole frame as RGBA8 rows top to bottom, bars included (readPixels gives the view alone);
// width and height say its size. Any other device: its readPixels.
std::vector<uint8_t> readSdlFramePixels(GraphicsDevice& device, int& width, int& height);
// Desktop fullscreen on or off for a window device; false (logged when SDL refuses) otherwise.
bool setSdlFullscreen(GraphicsDevice& device, bool on);
bool isSdlFullscreen(GraphicsDevice& device);

}  // namespace eng
