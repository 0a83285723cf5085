/*
 * Opens reward panels by name over a plain backdrop and plays the part of their owner. A button or
 * the name given to createScene leads to openPanel, which looks up the panel's factory, tag and
 * handler in one table. When the panel reports back, its handler reads the outcome from the
 * sender, pays where the panel leaves that to its owner, and refreshes the gold line and the note.
 */
#include "Scenes/Rewards/AxPanelSampleLayer.h"

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxInterNational.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "Scenes/Rewards/AxPanelNames.h"
#include "Scenes/Rewards/AxRateLayer.h"
#include "Scenes/Rewards/AxTaskLayer.h"
#include "Scenes/Rewards/AxWatchVideoLayer.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/ui/menu.h"

namespace {

// The tags the match scene gives its pop-ups.
enum PanelTag { kTagWatchVideo = 8, kTagRate = 9, kTagTaskBoard = 10, kTagTurntable = 11, kTagGiftBox = 12 };

// Read with the same index as panel_names::kAll, so the order and number of entries must match; a
// name added there needs a text at the same position here.
const char* const kButtonTexts[] = {"Task board", "Lucky wheel", "Gift box", "Video offer", "Rate offer"};

}  // namespace

// The scene is returned even when the layer cannot be created, and is then empty. The result of
// openPanel is not used, so an unknown name just shows the menu.
engine::Scene* AxPanelSampleLayer::createScene(const std::string& panel) {
    engine::Scene* scene = engine::Scene::create();
    AxPanelSampleLayer* layer = create();
    if (!layer) return scene;
    scene->addChild(layer);
    if (!panel.empty()) layer->openPanel(panel);
    return scene;
}

AxPanelSampleLayer* AxPanelSampleLayer::create() {
    return engine::createAutoreleased<AxPanelSampleLayer>();
}

// Must run before a panel draws from these sheets. The gift box is not covered here because it
// loads its own files in its init().
void AxPanelSampleLayer::loadSheets() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("common/" + AxInterNational::instance()->getFileName("common.plist"));
    frames->addSpriteFramesWithFile("tasklayer/tasklayer.plist");
    frames->addSpriteFramesWithFile("turntablelayer/turntablelayer.plist");
    frames->addSpriteFramesWithFile("turntablelayer/equipitems.plist");
}

bool AxPanelSampleLayer::init() {
    if (!engine::Layer::init()) return false;
    loadSheets();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create({24, 96, 72, 255}));

    m_pGold = engine::LabelTTF::create("", "", 32);
    m_pGold->setPosition(win.width / 2, win.height - 60);
    addChild(m_pGold);
    m_pNote = engine::LabelTTF::create("Open a panel", "", 24);
    m_pNote->setPosition(win.width / 2, 60);
    addChild(m_pNote);
    // Comes after both labels exist, since showGold writes to m_pGold without a null check.
    showGold();

    engine::Menu* menu = engine::Menu::create();
    for (int i = 0; i < static_cast<int>(std::size(panel_names::kAll)); ++i) {
        engine::MenuItemLabel* item =
            engine::MenuItemLabel::create(engine::LabelTTF::create(kButtonTexts[i], "", 36), this,
                                          menu_selector(AxPanelSampleLayer::onClickOpen));
        // The tag is the position in panel_names::kAll, which onClickOpen uses to get back from
        // the pressed item to the panel name.
        item->setTag(i);
        menu->addChild(item);
    }
    menu->alignItemsVertically(24);
    menu->setPosition(win.width / 2, win.height / 2);
    addChild(menu);
    return true;
}

// Rebuilds the whole line from AxPublicData and keeps no copy of the balance, so it has to be
// called again after each payment.
void AxPanelSampleLayer::showGold() {
    m_pGold->setString("Gold " + std::to_string(AxPublicData::instance()->getGold()) + "   tasks to claim " +
                       std::to_string(AxPublicData::instance()->getCompletedTaskCount()));
}

void AxPanelSampleLayer::say(const std::string& text) {
    engine::log("panel sample: %s", text.c_str());
    m_pNote->setString(text);
}

void AxPanelSampleLayer::onClickOpen(engine::Ref* sender) {
    const int index = static_cast<engine::Node*>(sender)->getTag();
    // The range check keeps a sender with some other tag from indexing outside the name list.
    if (index >= 0 && index < static_cast<int>(std::size(panel_names::kAll)))
        openPanel(panel_names::kAll[index]);
}

bool AxPanelSampleLayer::openPanel(const std::string& name) {
    // Each panel with its tag in the match and the handler its opener there has.
    struct Entry {
        // The lambdas in the table capture nothing, so they convert to this plain function pointer
        // and hide the differing panel types behind AxRewardPanel.
        const char* name;
        int tag;
        AxRewardPanel* (*make)();
        engine::SEL_MenuHandler handler;
    };
    static const Entry kEntries[] = {
        {panel_names::kTasks, kTagTaskBoard, []() -> AxRewardPanel* { return AxTaskLayer::create(); },
         menu_selector(AxPanelSampleLayer::callbackGetTaskRewards)},
        {panel_names::kWheel, kTagTurntable,
         []() -> AxRewardPanel* { return AxGameTurntableLayer::create(); },
         menu_selector(AxPanelSampleLayer::callbackGetTurntableRewards)},
        {panel_names::kGiftBox, kTagGiftBox, []() -> AxRewardPanel* { return AxGiftBoxLayer::create(); },
         menu_selector(AxPanelSampleLayer::callbackClickOpenGiftBox)},
        {panel_names::kVideo, kTagWatchVideo, []() -> AxRewardPanel* { return AxWatchVideoLayer::create(); },
         menu_selector(AxPanelSampleLayer::cbWatchedVideoAd)},
        {panel_names::kRate, kTagRate, []() -> AxRewardPanel* { return AxRateLayer::create(); },
         menu_selector(AxPanelSampleLayer::cbShowRateGuideLayer)},
    };
    for (const Entry& entry : kEntries) {
        if (name != entry.name) continue;
        AxRewardPanel* panel = entry.make();
        // Tested before the old panel is removed, so a failed creation leaves an open one in
        // place.
        if (!panel) return false;
        // Set before the panel joins the tree, so the handler is ready by the time the panel can
        // report.
        panel->setCallBack(this, entry.handler);
        // Removes an earlier panel with the same tag, so opening the same kind twice leaves one on
        // screen. Panels of other kinds are not touched.
        removeChildByTag(entry.tag);
        addChild(panel, kPanelZOrder, entry.tag);
        return true;
    }
    return false;
}

// Pays nothing itself; it only shows the new balance and the number of tasks still to claim.
void AxPanelSampleLayer::callbackGetTaskRewards(engine::Ref*) {
    showGold();
    say("task reward claimed");
}

// The wheel pays its own prize when it stops, so paying here would count it twice. The segment
// number is reported only after a spin, because result is also 0 when none took place.
void AxPanelSampleLayer::callbackGetTurntableRewards(engine::Ref* sender) {
    const auto* wheel = static_cast<AxGameTurntableLayer*>(sender);
    showGold();
    say(wheel->spun ? "the wheel stopped on segment " + std::to_string(wheel->result)
                    : "closed without a spin");
}

// Unlike the video and rate handlers this one does not remove the panel, as the gift box removes
// itself once the handler returns. Kinds 0 and 1 leave early because they change no gold here.
void AxPanelSampleLayer::callbackClickOpenGiftBox(engine::Ref* sender) {
    const auto* box = static_cast<AxGiftBoxLayer*>(sender);
    if (box->kind == 0) {
        say("gift box closed unopened");
        return;
    }
    if (box->kind == 1) {
        say("gift box: a round win (the match scores it)");
        return;
    }
    // Tells items from coins, which decides both the sound and the message after a successful
    // payment.
    const bool item = AxPayment::giftBoxItemType(box->kind) >= 0;
    // The sound and the success message depend on the returned value, so a prize that was not
    // stored is not announced as won.
    if (AxPayment::payGiftBoxPrize(box->kind, box->itemId, box->amount)) {
        AxAudioManager::instance()->playGameEffect(item ? "sound/turntablerewards.ogg"
                                                        : "sound/coin_update1.ogg");
        say(item ? "gift box: an item unlocked" : "gift box: " + std::to_string(box->amount) + " coins");
    } else {
        say("gift box prize could not be saved");
    }
    showGold();
}

void AxPanelSampleLayer::cbWatchedVideoAd(engine::Ref* sender) {
    // Copied before the removal, which may free the panel that sender points to.
    const bool watched = static_cast<AxWatchVideoLayer*>(sender)->watched;
    removeChildByTag(kTagWatchVideo);
    if (!watched)
        say("video offer lapsed");
    else
        say(AxPayment::payVideoCoins() ? "video watched: 100 coins" : "video reward could not be saved");
    showGold();
}

void AxPanelSampleLayer::cbShowRateGuideLayer(engine::Ref* sender) {
    // Same order as for the video: the answer is read first, then the panel goes, then the coins
    // are paid.
    const bool rated = static_cast<AxRateLayer*>(sender)->rated;
    removeChildByTag(kTagRate);
    if (!rated)
        say("rate offer closed");
    else
        say(AxPayment::payRateCoins() ? "rated: 1000 coins" : "rating reward could not be saved");
    // Runs on every path, whether or not the coins were paid, so the line shows the balance as it
    // now stands.
    showGold();
}
