/*
 * Keeps one texture per resolved path and loads pictures at once or later. addImage answers from
 * textures_ or decodes through loadNow; addImageAsync queues a request that a scheduled pump later
 * passes to loadNow. loadNow stores the result and runs the callbacks waiting for that path, so a
 * direct load also settles a queued one. Entries carry a use stamp, and endSceneChange releases
 * those that nobody else holds and that were last used before the change began.
 */
#include "engine/scene/TextureCache.h"

#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

namespace {

constexpr const char* kPumpKey = "textures.pending";

// The scheduler's handle for the pending loads: the cache itself is no reference-counted object.
class PendingPump : public Ref {
public:
    // Never released: the scheduler only borrows its targets.
    static PendingPump* get()
    {
        static PendingPump* pump = RefPtr<PendingPump>(new PendingPump()).detach();
        return pump;
    }
};

}  // namespace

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
    // Waiting callbacks are dropped without being run. The cancels that removeSpriteFrames sends
    // afterwards find no ticket, which cancelImageAsync accepts.
    pending_.clear();
    textures_.clear();
    SpriteFrameCache::getInstance().removeSpriteFrames();
}

uint64_t TextureCache::currentUseStamp()
{
    // The director's step count goes back to zero when it is reset: any change is a new step.
    uint64_t steps = Director::getInstance().getTotalSteps();
    // Testing for a difference keeps the stamp rising. If the steps read 7, 7, 8 and then 0 after
    // a reset, the stamp goes n, n, n+1, n+2, so a later use does not look older.
    if (steps != stampSteps_) {
        stampSteps_ = steps;
        ++stamp_;
    }
    return stamp_;
}

RefPtr<Texture> TextureCache::addImage(const std::string& file)
{
    if (!device_) {
        // insert tells whether the name is new, so a name asked for in every frame is logged once.
        // The set is shared with the other warnings of addImage and loadNow.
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
    // The key is the resolved path, so different names that lead to the same file share one
    // texture.
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        it->second.used = currentUseStamp();
        if (!it->second.texture) {
            // Failed before: counted again, not decoded again.
            FileUtils::getInstance().reportMissing(file);
        }
        return it->second.texture;
    }
    return loadNow(file, path);
}

RefPtr<Texture> TextureCache::loadNow(const std::string& file, const std::string& path)
{
    RefPtr<Texture> texture = device_->loadTexture(path);
    if (!texture) {
        FileUtils::getInstance().reportMissing(file);
        if (reported_.insert(file).second) {
            ENG_LOGW("textures: cannot decode the picture %s", path.c_str());
        }
    }
    // A failed load is stored too, as an entry with a null texture. addImage answers from it
    // without decoding again until the entry is removed.
    textures_[path] = Entry{texture, currentUseStamp()};
    // A picture that was waiting to be loaded later is there now: its callbacks run.
    for (auto p = pending_.begin(); p != pending_.end(); ++p) {
        if (p->path == path) {
            // The callbacks are moved out and the entry erased before any of them runs, since a
            // callback may call back into the cache and change pending_. The loop must end
            // afterwards because p is no longer valid.
            std::vector<Waiter> waiters = std::move(p->waiters);
            pending_.erase(p);
            for (Waiter& w : waiters) {
                w.done(texture.get());
            }
            break;
        }
    }
    return texture;
}

uint64_t TextureCache::addImageAsync(const std::string& file, std::function<void(Texture*)> done)
{
    if (!done) {
        done = [](Texture*) {};
    }
    std::string path;
    if (device_ && !file.empty() && FileUtils::getInstance().isFileExist(file)) {
        path = FileUtils::getInstance().fullPathForFilename(file);
    }
    if (path.empty() || textures_.count(path)) {
        // Nothing to wait for: loaded already, or the miss is counted and logged as addImage does.
        RefPtr<Texture> texture = addImage(file);
        // The callback runs before this function returns, and the 0 tells the caller that there is
        // nothing to cancel.
        done(texture.get());
        return 0;
    }
    uint64_t ticket = ++tickets_;
    // A second request for a queued path joins the existing entry: the picture keeps its place in
    // the queue and is decoded once, while each waiter has its own ticket.
    for (Pending& p : pending_) {
        if (p.path == path) {
            p.waiters.push_back(Waiter{ticket, std::move(done)});
            return ticket;
        }
    }
    pending_.push_back(Pending{file, path, Director::getInstance().getTotalFrames(), {}});
    pending_.back().waiters.push_back(Waiter{ticket, std::move(done)});
    schedulePump();
    return ticket;
}

void TextureCache::cancelImageAsync(uint64_t ticket)
{
    if (ticket == 0) {
        return;
    }
    for (auto p = pending_.begin(); p != pending_.end(); ++p) {
        auto& waiters = p->waiters;
        for (auto w = waiters.begin(); w != waiters.end(); ++w) {
            if (w->ticket == ticket) {
                waiters.erase(w);
                if (waiters.empty()) {
                    // With no one left waiting, the picture is not worth decoding. The return
                    // below is needed because both loops' iterators may now be invalid.
                    pending_.erase(p);
                }
                return;
            }
        }
    }
}

void TextureCache::schedulePump()
{
    Scheduler& scheduler = Director::getInstance().getScheduler();
    PendingPump* pump = PendingPump::get();
    // One pump serves the whole queue, so requests made while it is running only add entries.
    if (scheduler.isScheduled(kPumpKey, pump)) {
        return;
    }
    scheduler.schedule(
        [this, pump](float) {
            // Not in the frame that asked: that frame is drawn first (the first frame of the
            // program comes sooner).
            if (!pending_.empty() && pending_.front().frame < Director::getInstance().getTotalFrames()) {
                // A picture queued at frame count 12 is left until the count is at least 13.
                // Taking one picture per run spreads the decoding over several runs.
                loadPendingImages(1);
            }
            // Tested apart from the load above, so the pump also stops when cancels or a device
            // change have emptied the queue.
            if (pending_.empty()) {
                Director::getInstance().getScheduler().unschedule(kPumpKey, pump);
            }
        },
        pump, 0, Scheduler::kRepeatForever, 0, false, kPumpKey);
}

size_t TextureCache::loadPendingImages(size_t max)
{
    if (!device_) {
        pending_.clear();
        return 0;
    }
    for (size_t n = 0; n < max && !pending_.empty(); ++n) {
        // loadNow takes the entry off the queue and runs its callbacks.
        Pending& p = pending_.front();
        // Copies, because loadNow takes its arguments by reference and erases the entry that owns
        // these strings.
        std::string file = p.file;
        std::string path = p.path;
        loadNow(file, path);
    }
    return pending_.size();
}

std::string TextureCache::keyFor(const std::string& file) const
{
    // A name that is already a key is answered without asking the file system.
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
    // Null stands both for an unknown picture and for one whose load failed.
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTexture(Texture* texture)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.get() == texture) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& file) { textures_.erase(keyFor(file)); }

void TextureCache::removeAllTextures() { textures_.clear(); }

// With the highest possible limit the age test drops out in practice, and the reference count
// decides.
void TextureCache::removeUnusedTextures() { releaseUnused(UINT64_MAX); }

size_t TextureCache::releaseUnused(uint64_t usedBefore)
{
    size_t released = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& e = it->second;
        // A count of 1 is the cache's own reference, so nobody else holds the texture. Entries of
        // failed loads go by age alone, after which the picture can be tried again.
        if ((!e.texture || e.texture->getReferenceCount() == 1) && e.used < usedBefore) {
            it = textures_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

size_t TextureCache::getTextureBytes() const
{
    size_t bytes = 0;
    for (const auto& [path, e] : textures_) {
        if (e.texture) {
            // Four bytes are counted for each pixel, whatever the texture's real format. The sides
            // are widened first so that the product is not computed in int.
            bytes += static_cast<size_t>(e.texture->getPixelsWide()) * static_cast<size_t>(e.texture->getPixelsHigh()) * 4;
        }
    }
    return bytes;
}

void TextureCache::beginSceneChange()
{
    // Whatever is used from this step on gets a stamp at least this high, so pictures loaded for
    // the new scene survive endSceneChange even if nothing holds them yet.
    changeBegan_ = currentUseStamp();
    changing_ = true;
}

void TextureCache::endSceneChange()
{
    // Without a beginSceneChange before it, only use in the current step protects an entry that
    // nobody holds.
    uint64_t keepFrom = changing_ ? changeBegan_ : currentUseStamp();
    changing_ = false;
    size_t bytesBefore = getTextureBytes();
    // Animations hold frames, frames hold textures: released in that order, each step frees
    // what the next one looks at.
    size_t animations = AnimationCache::getInstance().releaseUnused(keepFrom);
    size_t sheets = SpriteFrameCache::getInstance().releaseUnused(keepFrom);
    size_t textures = releaseUnused(keepFrom);
    size_t bytes = getTextureBytes();
    ENG_LOGI("textures: after the scene change %zu pictures, %.1f MB (released %zu pictures, %.1f MB; %zu sheets, "
             "%zu animations)",
             textures_.size(), static_cast<double>(bytes) / 1e6, textures,
             static_cast<double>(bytesBefore - bytes) / 1e6, sheets, animations);
}

}  // namespace eng
