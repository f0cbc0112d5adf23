#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace eng {

// One vertex of a textured triangle: position in pixels of the current target (y down, origin
// top left), colour that multiplies the texture, texture coordinates in [0, 1] (v down).
struct Vertex {
    float x, y;
    Color4B color;
    float u, v;
};

// Alpha: normal transparency; Additive: adds light (glows, sparks).
enum class BlendMode : uint8_t { Alpha, Additive };

// The calls a batch of quads took inside the device: rectangles copied whole, and triangle
// lists handed to the rasteriser.
struct DeviceDrawCalls {
    int copies = 0;
    int geometry = 0;
};

// The graphics backend: a window or an off-screen surface. Implemented in the SDL backend
// (render/SdlGraphics.h); the engine draws only through this and the Renderer batcher above it.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // Output size in pixels (a window's current drawable size).
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Which rasteriser is behind it ("software", "opengl", ...).
    virtual std::string getDriverName() const = 0;

    // Null (and a log line) when the file cannot be read or decoded. PNG and JPEG.
    virtual RefPtr<Texture> loadTexture(const std::string& fullPath) = 0;
    // Same, from the bytes of an image file already in memory; name is kept as the path.
    virtual RefPtr<Texture> loadTextureFromMemory(const void* data, size_t size, const std::string& name) = 0;
    // RGBA8 pixels, rows top to bottom; null on failure.
    virtual RefPtr<Texture> createTexture(int width, int height, const uint8_t* rgba, const std::string& name) = 0;
    // A texture that can be drawn into (render-to-texture), cleared to transparent; null on failure.
    virtual RefPtr<Texture> createRenderTarget(int width, int height) = 0;
    // Null = the screen. A texture that was not made by createRenderTarget is refused (logged).
    virtual void setRenderTarget(Texture* target) = 0;
    virtual Texture* getRenderTarget() const = 0;

    // Fills the current target.
    virtual void clear(Color4B color) = 0;
    // Triangles, three indices each (indices may be null: then every three vertices make one).
    // texture may be null for plain colour. Vertex coordinates are in pixels of the current target.
    virtual void drawGeometry(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    // Quads, four vertices each, in the order lower left, lower right, upper left, upper right of
    // the picture (triangles 0 1 2 and 2 1 3), drawn one after another. A device may copy an
    // upright quad of one colour as a rectangle and fill only the others as triangles; the
    // result looks the same either way. texture may be null for plain colour.
    virtual DeviceDrawCalls drawQuads(Texture* texture, BlendMode blend, const Vertex* vertices, int quadCount) = 0;
    virtual void present() = 0;
    // The current target's pixels as RGBA8, rows top to bottom; empty on failure.
    virtual std::vector<uint8_t> readPixels() = 0;
};

// Writes RGBA8 pixels (rows top to bottom) as a PNG file; false (and a log line) on failure.
// Implemented by the SDL backend.
bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace eng
