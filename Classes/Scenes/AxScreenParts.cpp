/*
 * Builds pieces that screens share: a scene around a layer, the background, the title bar, the
 * task badge and the gold display. The builders place their art from the window size or the given
 * position and add it to the parent themselves, so what they return is already in the tree. Art
 * that cannot be loaded is left out, and apart from the title bar the result may then be null or
 * empty.
 */
#include "Scenes/AxScreenParts.h"

#include "Data/AxPublicData.h"
#include "Match/AxGameSceneSettings.h"
#include "SDK/Cores/AxGameUtils.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/scale9_sprite.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"

namespace screen {

namespace {

constexpr float kDesignWidth = 1136.f;

}  // namespace

engine::Scene* sceneOf(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

engine::Sprite* addBackground(engine::Node* parent, const char* normal, const char* small) {
    engine::Sprite* background = AxGameUtils::createSprite(match_settings::isSmallFrame() ? small : normal);
    if (!background) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float width = background->getContentSize().width;
    // Fits the width and keeps the proportions: a picture 568 wide is scaled by 2. A width of 0
    // would divide by zero.
    if (width > 0.f) background->setScale(kDesignWidth / width);
    background->setPosition(win.width / 2.f, win.height / 2.f);
    parent->addChild(background, -1);
    return background;
}

engine::Node* addTitleBar(engine::Node* parent) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Scale9Sprite* bar =
        engine::Scale9Sprite::create(engine::Rect{1.f, 1.f, 1.f, 1.f}, "common/axTitlebg.png");
    engine::Node* made = bar;
    if (bar) {
        bar->setPreferredSize({win.width, bar->getOriginalSize().height});
    } else {
        // An empty node stands in, so the caller can use the result without a null check.
        made = engine::Node::create();
    }
    made->setAnchorPoint({0.5f, 0.5f});
    // Needs the size set above. In a window 640 high, a bar 80 high is centred at y = 600 and
    // touches the top edge.
    made->setPosition(win.width / 2.f, win.height - made->getContentSize().height / 2.f);
    made->setVisible(false);
    parent->addChild(made);
    return made;
}

TaskBadge TaskBadge::addTo(engine::Node* button, const engine::Vec2& at, float scale) {
    TaskBadge made;
    const int count = AxPublicData::instance()->getCompletedTaskCount();
    // With no completed task there is no badge at all, and refresh() does not make one later; it
    // only updates a badge made here.
    if (!button || count <= 0) return made;
    made.badge = AxGameUtils::createSprite("task_tips.png");
    if (!made.badge) return made;
    made.badge->setPosition(at);
    made.badge->setScale(scale);
    button->addChild(made.badge, 1);
    made.label =
        AxGameUtils::createLabelAtlas(AxGameUtils::int2string(count), "common/axTasknum.png", 18, 21, '+');
    if (made.label) {
        const engine::Size size = made.badge->getContentSize();
        made.label->setAnchorPoint({0.5f, 0.5f});
        made.label->setPosition(size.width / 2.f, size.height / 2.f);
        made.badge->addChild(made.label);
    }
    return made;
}

void TaskBadge::refresh() const {
    if (!badge) return;
    const int count = AxPublicData::instance()->getCompletedTaskCount();
    badge->setVisible(count >= 1);
    if (label) {
        label->setVisible(count >= 1);
        // At 0 the badge is hidden and keeps its old number.
        if (count >= 1) label->setString(AxGameUtils::int2string(count));
    }
}

engine::LabelAtlas* addGoldDisplay(engine::Node* parent, float y, int gold) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float x = win.width * 0.12f;
    float backgroundWidth = 0.f;
    if (engine::Sprite* background = AxGameUtils::createSprite("goldnumbg.png")) {
        background->setPosition(x, y);
        parent->addChild(background);
        backgroundWidth = background->getContentSize().width;
    }
    // The icon is centred on the background's left edge. With a window 1000 wide and a background
    // of 200, x is 120 and the icon sits at 20; an icon 50 wide then puts the number's left edge
    // at 50. Without a background the width stays 0 and the icon sits at x.
    engine::Vec2 labelAt{x - backgroundWidth / 2.f, y};
    if (engine::Sprite* icon = AxGameUtils::createSprite("goldicon.png")) {
        icon->setPosition(labelAt);
        parent->addChild(icon);
        labelAt.x += icon->getContentSize().width * 0.6f;
    }
    engine::LabelAtlas* label =
        AxGameUtils::createLabelAtlas(goldText(gold), "equiplayer/axGoldnum.png", 19, 25, '+');
    if (label) {
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(labelAt);
        parent->addChild(label);
    }
    return label;
}

std::string goldText(int gold) {
    return AxGameUtils::numberSplit(gold, 3, ",");
}

}  // namespace screen
