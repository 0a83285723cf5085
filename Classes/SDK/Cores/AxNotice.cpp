/*
 * Puts a short-lived node with a board and a label on the running scene. showString fetches and
 * completes a localised text, then hands it to show, which replaces the notice already there and
 * leaves the new one to an action sequence that removes it. The scene holds the only record of the
 * notice, so current and currentText find it again by tag and name.
 */
#include "SDK/Cores/AxNotice.h"

#include "SDK/Cores/AxInterNational.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"

namespace {

// The message box's board and text, at the size of one or two lines.
const engine::Color3B kTextColor{75, 21, 41};
constexpr float kFontSize = 24.f;
constexpr float kBoardScaleX = 0.9f;
constexpr float kBoardScaleY = 0.38f;
constexpr float kFadeSeconds = 0.25f;
// Over every layer of a screen, pop-ups included.
constexpr int kZOrder = 100000;
constexpr const char* kLabelName = "notice_text";

}  // namespace

void AxNotice::show(const std::string& text) {
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    // Returning before the old notice is removed means an empty text leaves the one on screen
    // alone.
    if (!scene || text.empty()) return;
    if (engine::Node* old = scene->getChildByTag(kTag)) old->removeFromParentAndCleanup(true);

    const engine::Size win = director->getWinSize();
    engine::Node* notice = engine::Node::create();
    notice->setPosition(win.width / 2.f, win.height * 0.72f);
    // Stands in for the board's size when the image cannot be loaded, so the text is still laid
    // out: a window 1000 wide gives a 600 by 110 area and a 560 by 90 label.
    engine::Size board{win.width * 0.6f, 110.f};
    if (engine::Sprite* background = engine::Sprite::create("common/axConfirmbg.png")) {
        background->setScale(kBoardScaleX, kBoardScaleY);
        notice->addChild(background);
        board = {background->getContentSize().width * kBoardScaleX,
                 background->getContentSize().height * kBoardScaleY};
    }
    if (engine::LabelTTF* label =
            engine::LabelTTF::create(text, "", kFontSize, {board.width - 40.f, board.height - 20.f},
                                     engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        label->setColor(kTextColor);
        label->setName(kLabelName);
        notice->addChild(label);
    }
    // The fade runs on the parent node, which draws nothing itself; cascading carries its opacity
    // to the board and text.
    notice->setCascadeOpacityEnabled(true);
    // The notice stays findable through the fade and leaves the scene after 2.5 + 0.25 = 2.75
    // seconds.
    notice->runAction(engine::Sequence::create(engine::DelayTime::create(kSeconds),
                                               engine::FadeOut::create(kFadeSeconds),
                                               engine::RemoveSelf::create()));
    scene->addChild(notice, kZOrder, kTag);
}

void AxNotice::showString(const char* key, int number) {
    std::string text = AxInterNational::instance()->getString(key);
    if (text.empty()) engine::logWarning("no text for the notice \"%s\"", key);
    // The text is an asset: it is never used as a format, so a stray "%s" in it is only text.
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    // Only the first "%d" has been filled: "%d of %d" with 5 shows "5 of %d". A missing text
    // arrives here empty and shows nothing.
    show(text);
}

engine::Node* AxNotice::current() {
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene ? scene->getChildByTag(kTag) : nullptr;
}

std::string AxNotice::currentText() {
    engine::Node* notice = current();
    auto* label = notice ? dynamic_cast<engine::LabelTTF*>(notice->getChildByName(kLabelName)) : nullptr;
    return label ? label->getString() : "";
}
