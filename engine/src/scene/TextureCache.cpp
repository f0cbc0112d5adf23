#include "engine/scene/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

TextureCache& TextureCache::getInstance()
{
    // Never destroyed: textures may be released by nodes that die at exit.
    static auto* cache = new TextureCache();
    return *cache;
}

void TextureCache::setDevice(GraphicsDevice* device)
{
    if (device == device_) {
        return;
    }
    device_ = device;
    textures_.clear();
    SpriteFrameCache::getInstance().removeSpriteFrames();
}

RefPtr<Texture> TextureCache::addImage(const std::string& file)
{
    if (!device_) {
        if (reported_.insert(file).second) {
            ENG_LOGW("textures: no graphics device, the picture %s is not loaded", file.c_str());
        }
        return nullptr;
    }
    if (file.empty()) {
        if (reported_.insert(file).second) {
            ENG_LOGW("textures: a picture with no name was asked for");
        }
        FileUtils::getInstance().reportMissing(file);
        return nullptr;
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        if (reported_.insert(file).second) {
            ENG_LOGW("textures: missing picture %s", file.c_str());
        }
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        if (!it->second) {
            // Failed before: counted again, not decoded again.
            FileUtils::getInstance().reportMissing(file);
        }
        return it->second;
    }
    RefPtr<Texture> texture = device_->loadTexture(path);
    if (!texture) {
        FileUtils::getInstance().reportMissing(file);
        if (reported_.insert(file).second) {
            ENG_LOGW("textures: cannot decode the picture %s", path.c_str());
        }
    }
    textures_.emplace(path, texture);
    return texture;
}

std::string TextureCache::keyFor(const std::string& file) const
{
    if (textures_.count(file)) {
        return file;
    }
    if (FileUtils::getInstance().isFileExist(file)) {
        // Resolving a name that is known to exist counts no miss.
        return FileUtils::getInstance().fullPathForFilename(file);
    }
    return {};
}

Texture* TextureCache::getTextureForKey(const std::string& file) const
{
    auto it = textures_.find(keyFor(file));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& file) { textures_.erase(keyFor(file)); }

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second || it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
