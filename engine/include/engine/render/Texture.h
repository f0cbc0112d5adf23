#pragma once

#include <string>
#include <utility>

#include "engine/base/Ref.h"

namespace eng {

class Texture;

// Whoever made a texture and must hear of its end (the graphics device).
class TextureOwner {
public:
    virtual void textureDestroyed(Texture* texture) = 0;

protected:
    ~TextureOwner() = default;
};

// A picture in the graphics device. Pixel size; the device's own handle is opaque here.
// A texture may outlive its device: the device then detaches it, the handle becomes null and
// drawing with it draws nothing.
class Texture : public Ref {
public:
    Texture(TextureOwner* owner, void* handle, int width, int height, std::string path)
        : owner_(owner), handle_(handle), width_(width), height_(height), path_(std::move(path))
    {
    }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The file it was loaded from, or a generated name.
    const std::string& getPath() const { return path_; }
    // The device's object (an SDL_Texture for the SDL devices); null once the device is gone.
    void* getDeviceHandle() const { return handle_; }

    // Called by the device as it goes away: the handle is no longer valid.
    void detachFromDevice()
    {
        owner_ = nullptr;
        handle_ = nullptr;
    }

protected:
    ~Texture() override
    {
        if (owner_) {
            owner_->textureDestroyed(this);
        }
    }

private:
    TextureOwner* owner_ = nullptr;
    void* handle_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string path_;
};

}  // namespace eng
