#pragma once

#include <string>

#include "engine/core/renderer.h"
#include "engine/nodes/node.h"
#include "engine/nodes/sprite_frame.h"

namespace engine {

// A picture cut into nine parts by its cap insets so it stretches without distorting its border:
// corners keep their size, edges stretch along one axis, the middle along both. The cap insets
// are the middle part, in the picture's pixels from its top-left corner; an empty rectangle means
// the middle third. The node's content size (or preferred size) is the size it is drawn at; when
// that is smaller than the corners, they shrink to fit.
class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect{});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect{});
    using Node::init;
    bool init(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return m_contentSize; }
    // The picture's own size.
    const Size& getOriginalSize() const { return m_originalSize; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    Scale9Sprite() = default;

  private:
    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
    Size m_originalSize;
};

}  // namespace engine
