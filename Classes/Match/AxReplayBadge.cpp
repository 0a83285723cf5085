#include "Match/AxReplayBadge.h"

#include <utility>

#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"

AxReplayBadge* AxReplayBadge::create(std::function<void()> onTap) {
    auto* badge = engine::createAutoreleased<AxReplayBadge>();
    if (badge) badge->m_onTap = std::move(onTap);
    return badge;
}

bool AxReplayBadge::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (engine::LabelBMFont* title = engine::LabelBMFont::create("REPLAY", "readyFont/readyfont.fnt")) {
        title->setName("replay");
        title->setScale(0.6f);
        // On the floor under the court, where nothing of the play passes.
        title->setPosition(win.width / 2.f, 92.f);
        addChild(title);
        // Breathing, so the word reads as a state of the screen and not as a banner about to go.
        title->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.8f, 170), engine::FadeTo::create(0.8f, 255))));
    }
    if (engine::LabelTTF* hint = engine::LabelTTF::create("A key or a tap skips to the end", "", 22.f)) {
        hint->setName("skip");
        hint->setColor({255, 255, 255});
        hint->setPosition(win.width / 2.f, 40.f);
        addChild(hint);
    }
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool AxReplayBadge::touchBegan(engine::Touch*) {
    if (m_onTap) m_onTap();
    return true;
}
