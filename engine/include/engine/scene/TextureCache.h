#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class GraphicsDevice;

// Loaded pictures, each once, keyed by full path. One for the program.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The device textures are made on; not owned. Switching to another device empties this cache
    // and the sprite frame cache, since their textures belong to the old one.
    void setDevice(GraphicsDevice* device);
    GraphicsDevice* getDevice() const { return device_; }

    // The texture of a picture file, resolved through the content search paths and loaded on
    // first use. Null when the file is missing or cannot be decoded: the miss is counted as
    // missing content every time and logged once per name.
    RefPtr<Texture> addImage(const std::string& file);
    // An already loaded texture, or null; loads nothing and counts nothing.
    Texture* getTextureForKey(const std::string& file) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    // Drops textures that only this cache still holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;

    GraphicsDevice* device_ = nullptr;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> reported_;
};

}  // namespace eng
