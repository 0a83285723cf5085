#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/nodes/sprite_frame.h"

namespace engine {

// One picture of a frame animation and how many delay units it stays up.
struct AnimationFrame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1.f;
};

// A list of sprite frames shown one after the other. Each frame lasts its delay units times the
// delay per unit; the whole plays `loops` times. With restoreOriginalFrame the sprite goes back to
// the picture it showed before the animation started when the animation ends or is stopped.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    bool init();
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);
    // A frame of the sprite-frame cache; a missing name logs and adds nothing.
    void addSpriteFrameWithName(const std::string& name);
    // The whole texture of an image file.
    void addSpriteFrameWithFile(const std::string& file);

    const std::vector<AnimationFrame>& getFrames() const { return m_frames; }
    float getTotalDelayUnits() const;
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    // One round, in seconds.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

    Animation() = default;

  private:
    std::vector<AnimationFrame> m_frames;
    float m_delayPerUnit = 0.f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
