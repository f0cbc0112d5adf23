#include "engine/scene/SpriteFrameCache.h"

#include <iterator>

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
    loadSheet(plist, textureFile, false);
}

void SpriteFrameCache::addSpriteFramesWithFileAsync(const std::string& plist, const std::string& textureFile)
{
    loadSheet(plist, textureFile, true);
}

void SpriteFrameCache::loadSheet(const std::string& plist, const std::string& textureFile, bool later)
{
    TextureCache& textures = TextureCache::getInstance();
    if (auto it = sheets_.find(plist); it != sheets_.end()) {
        Sheet& known = it->second;
        known.used = textures.currentUseStamp();
        if (!later) {
            // Wanted the ordinary way: the first frame asked for by name brings the picture.
            known.textureLater = false;
        }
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
    FileUtils& files = FileUtils::getInstance();
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        std::string besideSheet = directoryOf(plist) + sheet.textureFileName;
        if (!sheet.textureFileName.empty() && files.isFileExist(besideSheet)) {
            texturePath = besideSheet;
        } else if (!sheet.textureFileName.empty() && files.isFileExist(sheet.textureFileName)) {
            texturePath = sheet.textureFileName;
        } else {
            texturePath = withPngExtension(plist);
        }
    }
    Sheet& record = sheets_[plist];
    record.plist = plist;
    record.textureFile = textureFile;
    record.fromFile = true;
    record.used = textures.currentUseStamp();
    // Its frames are known again: nothing to load on demand for them.
    for (const SpriteSheetFrame& f : sheet.frames) {
        released_.erase(f.name);
    }
    addFrames(sheet, nullptr, record);
    record.pendingTexture = texturePath;
    if (!files.isFileExist(texturePath) || !textures.getDevice()) {
        // Nothing to wait for: the miss is counted and logged now, as it always was.
        attachTexture(record, textures.addImage(texturePath));
        return;
    }
    // The picture is decoded when a frame of the sheet is first asked for by name (or, loaded
    // later, when its turn comes): a sheet loaded in case costs no pixels until it is used.
    if (later) {
        record.textureLater = true;
        record.ticket = textures.addImageAsync(texturePath, [this, plist](Texture* texture) {
            auto it = sheets_.find(plist);
            if (it != sheets_.end() && !it->second.pendingTexture.empty()) {
                it->second.ticket = 0;
                attachTexture(it->second, texture);
            }
        });
    }
}

void SpriteFrameCache::attachTexture(Sheet& sheet, Texture* texture)
{
    std::string path = std::move(sheet.pendingTexture);
    sheet.pendingTexture.clear();
    sheet.textureLater = false;
    if (sheet.ticket) {
        TextureCache::getInstance().cancelImageAsync(sheet.ticket);
        sheet.ticket = 0;
    }
    if (!texture) {
        // The frames still give sizes and names; they draw nothing.
        ENG_LOGW("sheet: %s has no texture (%s)", sheet.plist.c_str(), path.c_str());
        return;
    }
    for (const SheetFrame& sf : sheet.frames) {
        SpriteFrame* f = sf.frame.get();
        f->init(texture, f->getRect(), f->isRotated(), f->getOffset(), f->getOriginalSize());
    }
}

void SpriteFrameCache::addSpriteFrames(const SpriteSheet& sheet, Texture* texture, const std::string& sheetName)
{
    Sheet& record = sheets_[sheetName];
    record.plist = sheetName;
    record.used = TextureCache::getInstance().currentUseStamp();
    addFrames(sheet, texture, record);
}

void SpriteFrameCache::addFrames(const SpriteSheet& sheet, Texture* texture, Sheet& record)
{
    for (const SpriteSheetFrame& f : sheet.frames) {
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        frame->setName(f.name);
        frames_[f.name] = Frame{frame, &record};
        record.frames.push_back(SheetFrame{f.name, frame});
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
    frames_[name] = Frame{frame, nullptr};
    released_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        if (auto source = released_.find(name); source != released_.end()) {
            // Released at a scene change and wanted again: the sheet comes back.
            Source from = source->second;
            ENG_LOGI("sheet: %s is loaded again for the frame %s", from.plist.c_str(), name.c_str());
            released_.erase(source);
            loadSheet(from.plist, from.textureFile, false);
            it = frames_.find(name);
        }
    }
    if (it != frames_.end()) {
        if (Sheet* sheet = it->second.sheet) {
            sheet->used = TextureCache::getInstance().currentUseStamp();
            if (!sheet->pendingTexture.empty() && !sheet->textureLater) {
                // The sheet's first use: its picture now. A copy of the name, since loading a
                // picture that was also pending later runs the callback that clears it.
                std::string path = sheet->pendingTexture;
                RefPtr<Texture> texture = TextureCache::getInstance().addImage(path);
                if (!sheet->pendingTexture.empty()) {
                    attachTexture(*sheet, texture);
                }
            }
        }
        return it->second.frame.get();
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
    return sheets_.count(plist) != 0;
}

bool SpriteFrameCache::hasPendingTextures() const
{
    for (const auto& [plist, sheet] : sheets_) {
        if (sheet.textureLater) {
            return true;
        }
    }
    return false;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
    released_.erase(name);
}

void SpriteFrameCache::forgetSheet(std::unordered_map<std::string, Sheet>::iterator it)
{
    Sheet& sheet = it->second;
    if (sheet.ticket) {
        TextureCache::getInstance().cancelImageAsync(sheet.ticket);
    }
    for (const SheetFrame& sf : sheet.frames) {
        // A later sheet may have taken the name over: its frame stays.
        auto f = frames_.find(sf.name);
        if (f != frames_.end() && f->second.frame == sf.frame) {
            frames_.erase(f);
        }
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    // Released already: its frames are not to come back either.
    for (auto it = released_.begin(); it != released_.end();) {
        it = it->second.plist == plist ? released_.erase(it) : std::next(it);
    }
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) {
        return;
    }
    forgetSheet(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    for (auto& [plist, sheet] : sheets_) {
        if (sheet.ticket) {
            TextureCache::getInstance().cancelImageAsync(sheet.ticket);
        }
    }
    frames_.clear();
    sheets_.clear();
    released_.clear();
}

size_t SpriteFrameCache::releaseUnused(uint64_t usedBefore)
{
    size_t released = 0;
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        Sheet& sheet = it->second;
        bool inUse = sheet.used >= usedBefore;
        for (size_t i = 0; i < sheet.frames.size() && !inUse; ++i) {
            const SheetFrame& sf = sheet.frames[i];
            // Held here by the sheet and, while the name is still its own, by the name table.
            auto f = frames_.find(sf.name);
            int ours = 1 + (f != frames_.end() && f->second.frame == sf.frame ? 1 : 0);
            inUse = sf.frame->getReferenceCount() > ours;
        }
        if (inUse) {
            ++it;
            continue;
        }
        // Sheets read from a file come back on demand; sheets handed over in memory cannot.
        if (sheet.fromFile) {
            for (const SheetFrame& sf : sheet.frames) {
                auto f = frames_.find(sf.name);
                if (f != frames_.end() && f->second.frame == sf.frame) {
                    released_[sf.name] = Source{sheet.plist, sheet.textureFile};
                }
            }
        }
        auto next = std::next(it);
        forgetSheet(it);
        it = next;
        ++released;
    }
    return released;
}

}  // namespace eng
