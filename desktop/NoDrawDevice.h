#pragma once

#include <memory>

#include "engine/render/GraphicsDevice.h"

namespace zerav {

// A graphics device that loads and makes textures through another one but draws nothing: the
// scene is visited and batched as usual, only the pixels are not filled. For headless runs
// whose pictures nobody looks at (the monkey): the software rasteriser takes nearly all of a
// headless frame, and nothing the game decides depends on pixels.
class NoDrawDevice : public eng::GraphicsDevice {
public:
    // inner must not be null.
    explicit NoDrawDevice(std::unique_ptr<eng::GraphicsDevice> inner) : inner_(std::move(inner)) {}

    int getWidth() const override { return inner_->getWidth(); }
    int getHeight() const override { return inner_->getHeight(); }
    std::string getDriverName() const override { return "none (" + inner_->getDriverName() + " for textures)"; }

    eng::RefPtr<eng::Texture> loadTexture(const std::string& fullPath) override
    {
        return inner_->loadTexture(fullPath);
    }
    eng::RefPtr<eng::Texture> loadTextureFromMemory(const void* data, size_t size, const std::string& name) override
    {
        return inner_->loadTextureFromMemory(data, size, name);
    }
    eng::RefPtr<eng::Texture> createTexture(int width, int height, const uint8_t* rgba,
                                            const std::string& name) override
    {
        return inner_->createTexture(width, height, rgba, name);
    }
    eng::RefPtr<eng::Texture> createRenderTarget(int width, int height) override
    {
        return inner_->createRenderTarget(width, height);
    }
    void setRenderTarget(eng::Texture* target) override { inner_->setRenderTarget(target); }
    eng::Texture* getRenderTarget() const override { return inner_->getRenderTarget(); }

    void clear(eng::Color4B /*color*/) override {}
    void drawGeometry(eng::Texture* /*texture*/, eng::BlendMode /*blend*/, const eng::Vertex* /*vertices*/,
                      int /*vertexCount*/, const int* /*indices*/, int /*indexCount*/) override
    {
    }
    void present() override {}
    // Whatever the target held before: never what the scene would look like.
    std::vector<uint8_t> readPixels() override { return inner_->readPixels(); }

private:
    std::unique_ptr<eng::GraphicsDevice> inner_;
};

} // namespace zerav
