#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteSheet.h"

namespace eng {

class Texture;

// Named sprite frames from the loaded sprite sheets. One for the program.
//
// A scene change releases the sheets whose frames nobody else holds and that nobody loaded or
// asked a frame of since the change began (see TextureCache). The names of a released sheet's
// frames are remembered: asking for one of them by name loads the sheet again.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads a sheet ("X.plist") and names its texture: the metadata's textureFileName, next to
    // the sheet, else the sheet's name with ".png". The texture is decoded when a frame of the
    // sheet is first asked for by name, so a sheet loaded in case costs no pixels; a texture
    // file that is missing is counted and logged at once. Loading a sheet again does nothing
    // (one loaded later then gets its texture with the first frame asked for). A missing or
    // malformed sheet is logged and adds no frames.
    void addSpriteFramesWithFile(const std::string& plist);
    // Same with the texture file named by the caller.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The same, except that the texture is loaded later (TextureCache::addImageAsync): the frames
    // are there at once, with their names and sizes, but have no texture, and draw nothing, until
    // it has arrived. For sprites and animations; a widget takes a frame's texture when it
    // loads the picture and must not be given a frame that is still waiting.
    void addSpriteFramesWithFileAsync(const std::string& plist, const std::string& textureFile = {});
    // Adds the frames of an already read sheet on the given texture, under the key sheetName.
    void addSpriteFrames(const SpriteSheet& sheet, Texture* texture, const std::string& sheetName);
    // A frame of the same name is replaced. Frames added this way belong to no sheet and are
    // kept until they are removed.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no loaded sheet has the frame and no released one had it: counted as missing
    // content every time, logged once. A frame of a released sheet loads that sheet again.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // A question, not a request: no miss is counted, nothing is loaded.
    bool hasSpriteFrame(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // True while a sheet loaded later still waits for its texture.
    bool hasPendingTextures() const;

    void removeSpriteFrameByName(const std::string& name);
    // Forgets the frames a sheet added (and that it was loaded).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }
    size_t getSheetCount() const { return sheets_.size(); }

    // Releases the sheets none of whose frames is held outside this cache and whose last use
    // has a stamp before usedBefore; returns how many went.
    size_t releaseUnused(uint64_t usedBefore);

private:
    SpriteFrameCache() = default;

    struct SheetFrame {
        std::string name;
        RefPtr<SpriteFrame> frame;
    };
    struct Sheet {
        std::string plist;
        std::string textureFile;     // as the caller named it; empty: found from the sheet
        std::string pendingTexture;  // the picture not decoded yet
        bool textureLater = false;   // it comes through the texture cache's pending loads
        uint64_t ticket = 0;         // of that pending load
        std::vector<SheetFrame> frames;
        uint64_t used = 0;
        bool fromFile = false;
    };
    struct Frame {
        RefPtr<SpriteFrame> frame;
        Sheet* sheet = nullptr;  // null for frames added one by one
    };
    // Where a released sheet's frames come from again.
    struct Source {
        std::string plist;
        std::string textureFile;
    };

    void loadSheet(const std::string& plist, const std::string& textureFile, bool later);
    void addFrames(const SpriteSheet& sheet, Texture* texture, Sheet& record);
    // The sheet's picture has arrived (null: it could not be decoded): every frame takes it.
    void attachTexture(Sheet& sheet, Texture* texture);
    void forgetSheet(std::unordered_map<std::string, Sheet>::iterator it);

    std::unordered_map<std::string, Frame> frames_;
    std::unordered_map<std::string, Sheet> sheets_;
    std::unordered_map<std::string, Source> released_;
    std::unordered_set<std::string> reported_;
};

}  // namespace eng
