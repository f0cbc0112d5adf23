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

// The batcher the scene draws through. Quads come in world (design) coordinates, y up; the
// renderer maps design space onto the current target with exact fit (x and y stretched
// independently, the whole design area fills the target) and merges consecutive quads of one
// texture and blend mode into one device call.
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

    // Device calls made by the last endFrame / since beginFrame (batching figure).
    int getLastFrameDrawCalls() const { return lastDrawCalls_; }
    int getDrawCalls() const { return drawCalls_; }
    // Quads queued by the last frame.
    int getLastFrameQuads() const { return lastQuads_; }

private:
    struct TargetState {
        Texture* target = nullptr;
        Size design{1280, 720};
        // Design space to target pixels.
        AffineTransform toDevice;
    };
    void applyTarget(TargetState& state);
    // uvAcross: the texture runs across the picture (a frame stored turned).
    void appendQuad(Texture* texture, BlendMode blend, const Vec2 corners[4], const float uv[8], Color4B color,
                    bool uvAcross);

    GraphicsDevice* device_;
    TargetState screen_;
    std::vector<TargetState> targets_;  // pushed render targets; the screen when empty
    AffineTransform toDevice_;          // of the current target
    std::vector<Vertex> vertices_;      // reused from batch to batch
    std::vector<int> indices_;
    Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    int quads_ = 0;
    int lastQuads_ = 0;
};

}  // namespace eng
