#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace eng {

// A graphics device that loads and makes textures through another one but, unless told to,
// fills no pixels: the scene is visited and batched as usual, the draw calls stop here. For
// headless runs and tests whose frames nobody looks at; the software rasteriser takes nearly
// all of a drawn headless frame, and nothing the game decides depends on pixels. Drawing into a
// render target always goes through (a snapshot the game takes is shown later, and it is
// rare); setDrawing(true) lets the screen's calls through too, for the one frame a shot needs.
class NoDrawDevice : public GraphicsDevice {
public:
    // inner must not be null.
    explicit NoDrawDevice(std::unique_ptr<GraphicsDevice> inner) : inner_(std::move(inner)) {}

    void setDrawing(bool on) { drawing_ = on; }
    bool isDrawing() const { return drawing_; }
    GraphicsDevice& inner() { return *inner_; }

    int getWidth() const override { return inner_->getWidth(); }
    int getHeight() const override { return inner_->getHeight(); }
    std::string getDriverName() const override { return "none (" + inner_->getDriverName() + " for textures)"; }

    RefPtr<Texture> loadTexture(const std::string& fullPath) override { return inner_->loadTexture(fullPath); }
    RefPtr<Texture> loadTextureFromMemory(const void* data, size_t size, const std::string& name) override
    {
        return inner_->loadTextureFromMemory(data, size, name);
    }
    RefPtr<Texture> createTexture(int width, int height, const uint8_t* rgba, const std::string& name) override
    {
        return inner_->createTexture(width, height, rgba, name);
    }
    RefPtr<Texture> createRenderTarget(int width, int height) override
    {
        return inner_->createRenderTarget(width, height);
    }
    void setRenderTarget(Texture* target) override { inner_->setRenderTarget(target); }
    Texture* getRenderTarget() const override { return inner_->getRenderTarget(); }

    void clear(Color4B color) override
    {
        if (passes()) {
            inner_->clear(color);
        }
    }
    void drawGeometry(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override
    {
        if (passes()) {
            inner_->drawGeometry(texture, blend, vertices, vertexCount, indices, indexCount);
        }
    }
    DeviceDrawCalls drawQuads(Texture* texture, BlendMode blend, const Vertex* vertices, int quadCount) override
    {
        return passes() ? inner_->drawQuads(texture, blend, vertices, quadCount) : DeviceDrawCalls{};
    }
    void present() override
    {
        if (drawing_) {
            inner_->present();
        }
    }
    // What the inner device holds: the last frame drawn with drawing on (or nothing).
    std::vector<uint8_t> readPixels() override { return inner_->readPixels(); }

private:
    bool passes() const { return drawing_ || inner_->getRenderTarget() != nullptr; }

    std::unique_ptr<GraphicsDevice> inner_;
    bool drawing_ = false;
};

// The pixels of the scene as it stands now: read from the view, after drawing the frame once
// more for real when the view is a NoDrawDevice. Empty without a view.
std::vector<uint8_t> drawnPixels(class Director& director);

}  // namespace eng
