#pragma once

#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/GraphicsDevice.h"

namespace eng {

class Texture;

// What drawing cost the device over a frame.
struct RenderStats {
    int quads = 0;            // quads queued
    int batches = 0;          // runs of one texture and blend mode handed to the device
    int copies = 0;           // rectangles the device copied whole
    int geometryCalls = 0;    // triangle lists the device filled
    int textureSwitches = 0;  // batches with another texture than the batch before (the first counts)
    // Draw calls that reached the device's rasteriser.
    int drawCalls() const { return copies + geometryCalls; }
};

// The batcher the scene draws through. Quads come in world (design) coordinates, y up; the
// renderer maps design space onto the current target with exact fit (x and y stretched
// independently, the whole design area fills the target) and merges consecutive quads of one
// texture and blend mode into one batch for the device (which may draw a batch in several
// calls: getLastFrameStats counts them).
//
// Orientation of render targets: a picture drawn into a render target is stored with its
// bottom row first (design y = 0 lands on texture row 0), the way a GL framebuffer holds it.
// Shown by a plain sprite it therefore appears upside down; flip it vertically to see it
// upright (RenderTexture::getSprite() comes flipped already).
class Renderer {
public:
    explicit Renderer(GraphicsDevice* device);

    // The device, not owned; it must outlive the renderer.
    GraphicsDevice* getDevice() const { return device_; }

    // The design area mapped onto the screen. Default 1280 x 720.
    void setDesignSize(const Size& design);
    const Size& getDesignSize() const { return screen_.design; }

    // Starts a frame on the screen: the target is reset to the screen and cleared.
    void beginFrame(Color4B clearColor);
    // Sends what is queued to the device; called before the target changes and by endFrame.
    void flush();
    // Flushes and records the frame's figures. Presenting is the caller's: device->present().
    void endFrame();

    // A textured quad: textureRect is the picture's place in the texture (pixels, origin top
    // left, y down; for a rotated picture its size is the unrotated size, so the texture region
    // is textureRect.height wide and textureRect.width high); the picture is drawn over
    // localRect (design units, y up; a negative width or height mirrors) under the world
    // transform. rotated = the texture holds the picture turned 90 degrees clockwise.
    // A null texture draws nothing here (use drawSolidRect); so does a texture whose device is gone.
    void drawQuad(Texture* texture, const Rect& textureRect, bool rotated, const Rect& localRect,
                  const AffineTransform& world, Color4B color, BlendMode blend = BlendMode::Alpha);
    // A plain colour rectangle (fades, cover layers).
    void drawSolidRect(const Rect& localRect, const AffineTransform& world, Color4B color,
                       BlendMode blend = BlendMode::Alpha);
    // An outline of a closed polygon in world coordinates; thickness in design units (debug drawing).
    void drawPolygonOutline(const std::vector<Vec2>& worldPoints, Color4B color, float thickness = 2.0f);

    // Render-to-texture: subsequent drawing goes to target (made by createRenderTarget), with
    // designSize mapped onto it; popTarget goes back to the previous target. Stacks.
    void pushTarget(Texture* target, const Size& designSize);
    void popTarget();

    // Batches handed to the device by the last endFrame / since beginFrame (the batching figure;
    // the device may split a batch into several draw calls: see getLastFrameStats).
    int getLastFrameDrawCalls() const { return last_.batches; }
    int getDrawCalls() const { return current_.batches; }
    // Quads queued by the last frame.
    int getLastFrameQuads() const { return last_.quads; }
    // The last frame's figures (recorded by endFrame), and those since beginFrame.
    const RenderStats& getLastFrameStats() const { return last_; }
    const RenderStats& getStats() const { return current_; }

private:
    struct TargetState {
        Texture* target = nullptr;
        Size design{1280, 720};
        // Design space to target pixels.
        AffineTransform toDevice;
    };
    void applyTarget(TargetState& state);
    void appendQuad(Texture* texture, BlendMode blend, const Vec2 corners[4], const float uv[8], Color4B color);

    GraphicsDevice* device_;
    TargetState screen_;
    std::vector<TargetState> targets_;  // pushed render targets; the screen when empty
    AffineTransform toDevice_;          // of the current target
    std::vector<Vertex> vertices_;      // reused from batch to batch
    Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    // The texture of the frame's previous batch, for the switch count; none before the first.
    Texture* drawnTexture_ = nullptr;
    bool drawnAny_ = false;
    RenderStats current_;
    RenderStats last_;
};

}  // namespace eng
