#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

namespace eng {

namespace {

std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + ".png";
    }
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { addSpriteFramesWithFile(plist, {}); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    if (framesBySheet_.count(plist)) {
        return;
    }
    auto data = FileUtils::getInstance().getDataFromFile(plist);
    if (!data) {
        ENG_LOGW("sheet: cannot load %s; no frames added", plist.c_str());
        return;
    }
    SpriteSheet sheet;
    std::string error;
    if (!parseSpriteSheet(*data, sheet, error)) {
        ENG_LOGE("sheet: %s is not a sprite sheet (%s); no frames added", plist.c_str(), error.c_str());
        FileUtils::getInstance().reportMissing(plist);
        return;
    }
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        FileUtils& files = FileUtils::getInstance();
        std::string besideSheet = directoryOf(plist) + sheet.textureFileName;
        if (!sheet.textureFileName.empty() && files.isFileExist(besideSheet)) {
            texturePath = besideSheet;
        } else if (!sheet.textureFileName.empty() && files.isFileExist(sheet.textureFileName)) {
            texturePath = sheet.textureFileName;
        } else {
            texturePath = withPngExtension(plist);
        }
    }
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        // The frames still give sizes and names; they draw nothing.
        ENG_LOGW("sheet: %s has no texture (%s)", plist.c_str(), texturePath.c_str());
    }
    addSpriteFrames(sheet, texture, plist);
}

void SpriteFrameCache::addSpriteFrames(const SpriteSheet& sheet, Texture* texture, const std::string& sheetName)
{
    std::vector<std::string>& names = framesBySheet_[sheetName];
    for (const SpriteSheetFrame& f : sheet.frames) {
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        frame->setName(f.name);
        frames_[f.name] = frame;
        names.push_back(f.name);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) {
        return;
    }
    if (frame->getName().empty()) {
        frame->setName(name);
    }
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        return it->second.get();
    }
    FileUtils::getInstance().reportMissing(name);
    if (reported_.insert(name).second) {
        ENG_LOGW("sheet: no sprite frame named %s", name.c_str());
    }
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return framesBySheet_.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = framesBySheet_.find(plist);
    if (it == framesBySheet_.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        frames_.erase(name);
    }
    framesBySheet_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    framesBySheet_.clear();
}

}  // namespace eng
