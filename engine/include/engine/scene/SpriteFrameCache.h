#pragma once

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
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads a sheet ("X.plist") and its texture: the metadata's textureFileName, next to the
    // sheet, else the sheet's name with ".png". Loading a sheet again does nothing. A missing
    // or malformed sheet is logged and adds no frames.
    void addSpriteFramesWithFile(const std::string& plist);
    // Same with the texture file named by the caller.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Adds the frames of an already read sheet on the given texture, under the key sheetName.
    void addSpriteFrames(const SpriteSheet& sheet, Texture* texture, const std::string& sheetName);
    // A frame of the same name is replaced.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no loaded sheet has the frame: counted as missing content every time, logged once.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // A question, not a request: no miss is counted.
    bool hasSpriteFrame(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    // Forgets the frames a sheet added (and that it was loaded).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> framesBySheet_;
    std::unordered_set<std::string> reported_;
};

}  // namespace eng
