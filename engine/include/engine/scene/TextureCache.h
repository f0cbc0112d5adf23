#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class GraphicsDevice;

// Loaded pictures, each once, keyed by full path. One for the program.
//
// Scene changes release what the new scene does not need. The director calls beginSceneChange()
// as it takes up a replacement scene (the scene was built in the same game step, just before) and
// endSceneChange() once the old scene is gone. Then the animation, sprite frame and texture
// caches let go of every entry that only they still hold and that nobody asked for since the
// change began: pictures, sheets and animations the new scene loaded while it was built stay,
// whether it shows them yet or not. A released sheet comes back by itself when one of its frames
// is asked for by name; a scene that loads its sheets again gets them decoded again.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The device textures are made on; not owned. Switching to another device empties this cache
    // and the sprite frame cache, since their textures belong to the old one; pending loads are
    // dropped (their callbacks do not run).
    void setDevice(GraphicsDevice* device);
    GraphicsDevice* getDevice() const { return device_; }

    // The texture of a picture file, resolved through the content search paths and loaded on
    // first use. Null when the file is missing or cannot be decoded: the miss is counted as
    // missing content every time and logged once per name.
    RefPtr<Texture> addImage(const std::string& file);
    // The same picture loaded later, by the frame loop: done runs on the main thread with the
    // texture (null when missing or not decodable, counted as addImage counts it) during a game
    // step of a later frame than the one that asked, one picture a step; at once when the
    // picture is loaded already, missing, or no device is there. Asking addImage for a pending
    // picture loads it at once and runs its callbacks. Loads wait while the director is paused.
    // Returns a ticket for cancelImageAsync, 0 when done has run already.
    uint64_t addImageAsync(const std::string& file, std::function<void(Texture*)> done);
    // done will not run; a picture nobody waits for any more is not loaded.
    void cancelImageAsync(uint64_t ticket);
    // Loads up to max pending pictures now, oldest first; returns how many are still pending.
    size_t loadPendingImages(size_t max = SIZE_MAX);
    size_t getPendingImageCount() const { return pending_.size(); }

    // An already loaded texture, or null; loads nothing and counts nothing.
    Texture* getTextureForKey(const std::string& file) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    // Drops textures that only this cache still holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // Bytes of pixels the loaded textures hold (four a pixel).
    size_t getTextureBytes() const;

    // See the class comment.
    void beginSceneChange();
    void endSceneChange();

    // A stamp of the current game step, for the caches: it grows with every step the director
    // runs (and never goes back, also across director resets). Entries remember the stamp of
    // their last use.
    uint64_t currentUseStamp();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;
    RefPtr<Texture> loadNow(const std::string& file, const std::string& path);
    // Drops textures only this cache holds, last used before the stamp.
    size_t releaseUnused(uint64_t usedBefore);
    void schedulePump();

    struct Entry {
        RefPtr<Texture> texture;  // null: the file could not be decoded
        uint64_t used = 0;
    };
    struct Waiter {
        uint64_t ticket;
        std::function<void(Texture*)> done;
    };
    struct Pending {
        std::string file;
        std::string path;
        uint64_t frame = 0;  // the director's frame count when it was asked for
        std::vector<Waiter> waiters;
    };

    GraphicsDevice* device_ = nullptr;
    std::unordered_map<std::string, Entry> textures_;
    std::deque<Pending> pending_;
    std::unordered_set<std::string> reported_;
    uint64_t stamp_ = 0;
    uint64_t stampSteps_ = 0;
    uint64_t tickets_ = 0;
    uint64_t changeBegan_ = 0;
    bool changing_ = false;
};

}  // namespace eng
