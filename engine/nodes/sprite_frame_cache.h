#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/nodes/sprite_frame.h"

namespace engine {

// Sprite frames by name, filled from sheet frame lists: a property list whose "frames" dictionary
// holds one entry per picture, and whose "metadata" gives the format and the texture file.
//   format 0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight (numbers)
//   format 1, 2: frame "{{x,y},{w,h}}", offset "{x,y}", rotated (format 2), sourceColorRect,
//                sourceSize "{w,h}"
//   format 3: textureRect, spriteOffset, textureRotated, spriteSourceSize, aliases
// The texture is metadata's textureFileName next to the list, or the list's name with ".png".
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Adds every frame of a sheet; a sheet already added is not read again, and a frame name already
    // in the cache keeps the picture it has (the first sheet loaded wins). A missing or broken list
    // or texture logs and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                       const std::string& plist = "");
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // nullptr, and a log line, when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    SpriteFrame* spriteFrameByName(const std::string& name) const { return getSpriteFrameByName(name); }
    // Like getSpriteFrameByName but silent when absent.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops every frame nothing else holds (no sprite shows it, no animation lists it).
    void removeUnusedSpriteFrames();
    // Drops all frames and forgets every sheet.
    void removeSpriteFrames();

    size_t count() const { return m_frames.size(); }

  private:
    SpriteFrameCache() = default;
    // Reads a sheet's list once; its texture is `textureFile`, or (nullptr) the one the list names.
    void addSheet(const std::string& plist, const std::string* textureFile);
    void forgetSheetsOf(const std::set<std::string>& removedNames);

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    // Sheet list name -> the frame names it added.
    std::map<std::string, std::vector<std::string>> m_sheets;
};

}  // namespace engine
