/*
 * A dark sheet sits inside an inverted clipper, so it is drawn wherever the stencil shape is not.
 * init() builds that tree and must succeed first; drawCircle() and drawRectangle() then only
 * replace the shape in the stencil's draw node. The circle's centre and radius are kept as well,
 * because both the caption's place and the touch test are worked out from them. A touch goes
 * through touchBegan() to blocks(), whose answer decides whether the layer claims it.
 */
#include "SDK/Cores/AxMaskLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/director.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label_ttf.h"

namespace {
constexpr int kCircleVertices = 1000;
constexpr float kCaptionMargin = 10.f;
// The shape only marks the stencil, so its colour need not show; with alpha testing off, even a
// fully transparent polygon cuts the hole.
const engine::Color4F kTransparent{0.f, 0.f, 0.f, 0.f};
}  // namespace

AxMaskLayer* AxMaskLayer::create() {
    return engine::createAutoreleased<AxMaskLayer>();
}

bool AxMaskLayer::init() {
    if (!AxModalLayer::init()) return false;
    engine::ClippingNode* clipper = engine::ClippingNode::create();
    clipper->setInverted(true);
    // Any threshold of 1 or more turns alpha testing off: the stencil is the drawn shape itself.
    clipper->setAlphaThreshold(1000.5f);
    addChild(clipper, 1);

    m_pDimLayer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 190});
    clipper->addChild(m_pDimLayer);

    engine::Node* stencil = engine::Node::create();
    stencil->setPosition(0.f, 0.f);
    m_pDrawNode = engine::DrawNode::create();
    stencil->addChild(m_pDrawNode);
    clipper->setStencil(stencil);

    m_pLabel = engine::LabelTTF::create("LEFT", "", 30.f);
    if (m_pLabel) addChild(m_pLabel, 10);
    return true;
}

void AxMaskLayer::drawCircle(float radius, const engine::Vec2& centre) {
    m_fRadius = radius;
    m_centre = centre;
    std::vector<engine::Vec2> outline(kCircleVertices);
    for (int i = 0; i < kCircleVertices; ++i) {
        const float angle = static_cast<float>(i) * 2.f * std::numbers::pi_v<float> / kCircleVertices;
        outline[static_cast<size_t>(i)] = {centre.x + radius * std::cos(angle),
                                           centre.y + radius * std::sin(angle)};
    }
    // Without clearing, the earlier hole would stay open beside the new one.
    m_pDrawNode->clear();
    m_pDrawNode->drawPolygon(outline, kTransparent, 0.f, kTransparent);
    placeLabel();
}

// Above the circle, and moved sideways as far as it takes to keep the whole caption on the screen
// (a spotlight near an edge would otherwise cut it off).
void AxMaskLayer::placeLabel() {
    if (!m_pLabel) return;
    const float width = getContentSize().width;
    const float half = m_pLabel->getContentSize().width / 2.f;
    float x = m_centre.x;
    // With a width of 480 and a caption 200 wide, x is held between 110 and 370, so a circle at x
    // = 50 gets its caption at 110. A caption too wide for both margins skips the clamp, whose
    // lower bound would exceed its upper one, and stays centred on the circle.
    if (half * 2.f + 2.f * kCaptionMargin <= width)
        x = std::clamp(x, half + kCaptionMargin, width - half - kCaptionMargin);
    m_pLabel->setPosition(x, m_centre.y + m_fRadius + 30.f);
}

void AxMaskLayer::drawRectangle(const engine::Size& size, const engine::Vec2& centre) {
    const float hw = size.width / 2.f, hh = size.height / 2.f;
    const std::vector<engine::Vec2> corners{{centre.x - hw, centre.y + hh},
                                            {centre.x + hw, centre.y + hh},
                                            {centre.x + hw, centre.y - hh},
                                            {centre.x - hw, centre.y - hh}};
    m_pDrawNode->clear();
    m_pDrawNode->drawPolygon(corners, kTransparent, 0.f, kTransparent);
}

void AxMaskLayer::setString(const std::string& text) {
    if (!m_pLabel) return;
    m_pLabel->setString(text);
    placeLabel();
}

void AxMaskLayer::setVisible(bool visible) {
    m_pDimLayer->setVisible(visible);
    if (m_pLabel) m_pLabel->setVisible(visible);
}

bool AxMaskLayer::touchBegan(engine::Touch* touch) {
    return blocks(touch->getLocation());
}

bool AxMaskLayer::blocks(const engine::Vec2& location) const {
    if (!m_pDimLayer->isVisible()) return true;
    // The centre is in this layer's own coordinates, so the touch is converted before the two are
    // compared. Until drawCircle() is called the radius is 0 and, the comparison being strict, no
    // touch gets through.
    const engine::Vec2 d = convertToNodeSpace(location) - m_centre;
    const bool insideSpotlight = std::sqrt(d.x * d.x + d.y * d.y) < m_fRadius;
    return !insideSpotlight;
}
