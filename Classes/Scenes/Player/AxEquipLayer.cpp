/*
 * Builds the equipment shop and carries out buying and wearing in it. init() places the stage and
 * shelf, from which the later positions are measured, then adds the buttons, tabs, page arrows and
 * the first list. A tab press sets m_nCategory and rebuilds the list; an item press opens the
 * description pop-up, whose answer comes back as a notification with the menu item, its tag being
 * the item's index. The handlers change the stored data first and then refresh the pictures, bars
 * and gold from it. m_nCategory has to match the list on screen, because an index means nothing
 * without it.
 */
#include "Scenes/Player/AxEquipLayer.h"

#include <cmath>
#include <cstdio>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxRadioMenu.h"
#include "Scenes/AxTaskBoard.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxPlayerView.h"
#include "Scenes/Player/AxPropsDescLayer.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/ui/menu.h"

namespace {

constexpr const char* kClick = "sound/normalClick.ogg";
// Lets showPageArrow() find and stop the blink alone, leaving other actions of the arrow running.
constexpr int kBlinkTag = 77;
constexpr float kBarSeconds = 0.3f;
constexpr float kListHeight = 402.f;
// The bars are full at speed 16, power 50 and handling 50.
constexpr float kSpeedBarScale = 0.0625f;
constexpr float kPowerBarDivisor = 50.f;
constexpr float kHandlingBarDivisor = 50.f;
// Indexed by equipment type, so the order must follow the type numbers: 0 is hat, 4 is racket. The
// same words start the picture file names and end the tab names.
constexpr const char* kCategoryWords[kWearableTypeCount] = {"hat", "clothes", "pants", "shoes", "racket"};

void click() {
    AxAudioManager::instance()->playGameEffect(kClick);
}

// The format must hold exactly one conversion for a double. A longer result is cut to 15
// characters.
std::string pageText(const char* format, double pages) {
    char text[16];
    std::snprintf(text, sizeof text, format, pages);
    return text;
}

}  // namespace

AxEquipLayer* AxEquipLayer::create() {
    return engine::createAutoreleased<AxEquipLayer>();
}

// The type is checked before it is used as an index into the words. Type 4 with index 7 gives
// "racket0007.png"; indexes above 9999 simply take more digits.
std::string AxEquipLayer::getPropsFileName(int type, int index) {
    if (!isWearableType(type)) return "";
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.png", kCategoryWords[type], index);
    return name;
}

// Keeps who is told when the back button is pressed; onClickBack() is where it is called.
void AxEquipLayer::setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler) {
    m_callback = {target, handler};
}

// Returns false when the base layer fails or the stage or shelf picture is missing. Other pictures
// are optional, and their absence leaves a null member that the later code tests.
bool AxEquipLayer::init() {
    if (!AxModalLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_nCategory = kEquipRacket;
    // Measured once here because tabPosition() spaces the tabs by this size; the sprite itself is
    // not added to the layer.
    if (engine::Sprite* item = engine::Sprite::createWithSpriteFrameName("btn_equipitem.png"))
        m_itemSize = item->getContentSize();

    screen::addBackground(this, "rolelayer/axRolelayerbg.png", "rolelayer/axRolelayerbgsmall.png");
    const float titleHeight = screen::addTitleBar(this)->getContentSize().height;
    // The counter and the label start from the same balance, so the first update() has nothing to
    // catch up with.
    const int gold = AxPublicData::instance()->getGold();
    m_gold.reset(gold);
    m_pGoldLabel = screen::addGoldDisplay(this, win.height - 0.55f * titleHeight, gold);

    m_pStage = AxGameUtils::createSprite("equiprolebg.png");
    m_pShelf = AxGameUtils::createSprite("equiplistbg.png");
    // Both pictures are used without a test from here on, also in the other methods, so the shop
    // cannot be built without them.
    if (!m_pStage || !m_pShelf) {
        engine::logWarning("equipment shop: no stage or shelf picture");
        return false;
    }
    const engine::Size stage = m_pStage->getContentSize();
    const engine::Size shelf = m_pShelf->getContentSize();
    // The left margin that centres stage and shelf as one block. With a window 1000 wide, a stage
    // of 300 and a shelf of 500 it is 100: the stage then ends at 400.2 and the shelf begins at
    // 399.8, an overlap of 0.4 that hides the seam.
    const float o = (win.width - stage.width - shelf.width) / 2.f;
    m_pStage->setAnchorPoint({1.f, 0.f});
    m_pStage->setPosition(o + stage.width + 0.2f, 0.18f * win.height);
    addChild(m_pStage);
    m_pShelf->setAnchorPoint({0.f, 0.f});
    m_pShelf->setPosition(o + stage.width - 0.2f, 0.18f * win.height);
    addChild(m_pShelf);
    if (engine::Sprite* tai = AxGameUtils::createSprite("tai.png")) {
        tai->setPosition(stage.width / 2.f, shelf.height / 2.f - tai->getContentSize().height - 80.f);
        m_pStage->addChild(tai);
    }
    m_pSelectBanner = AxGameUtils::createSprite("equipselect.png");
    if (m_pSelectBanner) {
        m_pSelectBanner->setAnchorPoint({0.5f, 0.f});
        m_pSelectBanner->setPosition(0.4f * shelf.width,
                                     shelf.height - 20.f - m_pSelectBanner->getContentSize().height);
        m_pShelf->addChild(m_pSelectBanner);
    }

    // The order matters: the stage and shelf have their positions by now, addMenu() reads the
    // banner, and showEquipment() sets the page arrows that addEquipMenu() creates.
    addMenu();
    addAttrBar();
    addEquipMenu();
    addEquipIcon();
    showEquipment(m_nCategory);

    m_pPlayerView = AxPlayerView::create();
    if (m_pPlayerView) {
        const engine::Rect box = m_pStage->boundingBox();
        m_pPlayerView->setPosition(box.getMidX(), box.getMidY());
        addChild(m_pPlayerView, 2);
    }
    return true;
}

// Adds the back, task and play buttons to one menu. A button whose picture fails is skipped and
// the others still work.
void AxEquipLayer::addMenu() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Menu* menu = addTouchMenu(getLayerTouchPriority(), 3);

    const engine::Rect shelf = m_pShelf->boundingBox();
    // The banner is a child of the shelf, so its height is counted from the shelf's bottom edge,
    // and that edge is added to get layer coordinates. Without a banner, the spot 20 below the
    // shelf's top is used.
    const float bannerBottom =
        m_pSelectBanner ? shelf.getMinY() + m_pSelectBanner->getPositionY() : shelf.getMaxY() - 20.f;
    if (engine::MenuItemSprite* back =
            AxGameUtils::createMenuItemSprite("btn_back.png", "btn_back_clicked.png", this,
                                              menu_selector(AxEquipLayer::onClickBack), menu, 1.f)) {
        back->setName("back");
        back->setAnchorPoint({0.5f, 0.f});
        back->setPosition(win.width - 30.f - back->getContentSize().width / 2.f, bannerBottom - 10.f);
    }
    if (engine::MenuItemSprite* task =
            AxGameUtils::createMenuItemSprite("btn_taskicon2.png", "btn_taskicon2.png", this,
                                              menu_selector(AxEquipLayer::onClickTask), menu, 1.f)) {
        task->setName("task");
        const engine::Size s = task->getContentSize();
        task->setPosition(0.3f * win.width, win.height - 0.55f * s.height);
        m_taskBadge = screen::TaskBadge::addTo(task, {0.98f * s.width, 0.35f * s.height}, 0.7f);
    }
    if (engine::MenuItemSprite* play =
            AxGameUtils::createMenuItemSprite("btn_play.png", "btn_play_clicked.png", this,
                                              menu_selector(AxEquipLayer::onClickPlay), menu, 1.f)) {
        play->setName("play");
        play->setKeyboardDefault(true);
        play->setPosition(win.width - 20.f - play->getContentSize().width / 2.f, shelf.getMinY() / 2.f);
    }
}

// Each row gets an icon, a background and a fill over it. The fill is anchored at its left end, so
// changing its horizontal scale makes it grow to the right.
void AxEquipLayer::addAttrBar() {
    const engine::Size stage = m_pStage->getContentSize();
    const char* icons[3] = {"equippower.png", "equipspeed.png", "equiphanding.png"};
    const float rows[3] = {0.22f, 0.14f, 0.055f};
    // Rows are power, speed, handling; the bars are kept as speed, power, handling.
    const int barOfRow[3] = {1, 0, 2};
    // Row 0 is power and its fill is stored in m_bars[1]; row 1 is speed and goes to m_bars[0].
    // updateAttrBar() and getBar() rely on that second order.
    for (int row = 0; row < 3; ++row) {
        const float y = rows[row] * stage.height;
        if (engine::Sprite* icon = AxGameUtils::createSprite(icons[row])) {
            icon->setPosition(0.25f * stage.width, y);
            m_pStage->addChild(icon);
        }
        if (engine::Sprite* background = AxGameUtils::createSprite("progressbar_bg.png")) {
            background->setAnchorPoint({0.f, 0.5f});
            background->setPosition(0.5f * stage.width, y);
            m_pStage->addChild(background);
        }
        if (engine::Sprite* fill = AxGameUtils::createSprite("progressbar_mask.png")) {
            fill->setAnchorPoint({0.f, 0.5f});
            fill->setPosition(0.5f * stage.width, y);
            fill->setScaleX(0.f);
            m_pStage->addChild(fill, 1);
            m_bars[barOfRow[row]] = fill;
        }
    }
    // The fills were made with scale zero, so this first call lets them grow to the values of the
    // equipment worn.
    updateAttrBar();
}

// Gives the centre of a category's tab in layer coordinates, used for both the button and the icon
// over it. Three tabs run down the left side of the stage and two down the right, level with the
// second and third. With a height of 100 the left centres lie 60, 162 and 264 below the top, which
// leaves 2 between neighbours.
engine::Vec2 AxEquipLayer::tabPosition(int type) const {
    const engine::Rect stage = m_pStage->boundingBox();
    const float w = m_itemSize.width, h = m_itemSize.height;
    const float left = stage.getMinX() + 10.f + w / 2.f, right = stage.getMaxX() - w / 2.f;
    const float top = stage.getMaxY();
    switch (type) {
        case kEquipRacket:
            return {left, top - 10.f - 0.5f * h};
        case kEquipHat:
            return {left, top - 12.f - 1.5f * h};
        case kEquipClothes:
            return {left, top - 14.f - 2.5f * h};
        case kEquipPants:
            return {right, top - 12.f - 1.5f * h};
        default:
            return {right, top - 14.f - 2.5f * h};  // shoes
    }
}

// Creates the category tabs, then the page strip and its two arrows. The arrows' visibility is
// left to showEquipment(), which knows the item count.
void AxEquipLayer::addEquipMenu() {
    // Racket first: it is the category the shop opens on.
    const int tabs[kWearableTypeCount] = {kEquipRacket, kEquipHat, kEquipClothes, kEquipPants, kEquipShoes};
    AxRadioMenu* radio = AxRadioMenu::create();
    radio->setPosition(0.f, 0.f);
    radio->setTouchPriority(getLayerTouchPriority());
    addChild(radio, 3);
    for (int type : tabs) {
        engine::MenuItemSprite* item =
            AxGameUtils::createMenuItemSprite("btn_equipitem.png", "btn_equipitem_clicked.png", this,
                                              menu_selector(AxEquipLayer::onClickProps), radio, 1.f);
        if (!item) continue;
        // The tag is the equipment type, which onClickProps() takes as the new category.
        item->setTag(type);
        item->setName(std::string("tab_") + kCategoryWords[type]);
        item->setPosition(tabPosition(type));
    }
    radio->setSelectedByIndex(1);

    const engine::Rect shelf = m_pShelf->boundingBox();
    engine::Menu* pages = addTouchMenu(getLayerTouchPriority(), 3);
    auto arrow = [&](engine::SEL_MenuHandler handler, float x, const char* name) {
        // The disabled picture is a sprite of its own, so greying it leaves the pressed picture in
        // colour.
        engine::Sprite* disabled = AxGameUtils::createSprite("btn_nextpage_clicked.png");
        if (disabled) AxGameUtils::addGray(disabled);
        engine::MenuItemSprite* item = AxGameUtils::createMenuItemSprite(
            AxGameUtils::createSprite("btn_nextpage.png"),
            AxGameUtils::createSprite("btn_nextpage_clicked.png"), disabled, this, handler, pages, 1.f);
        if (item) {
            item->setName(name);
            item->setPosition(x, shelf.getMinY() + 30.f);
        }
        return item;
    };
    // The strip under the page label and both arrows (it was the shelf's, centred on the shelf, and
    // the next-page arrow hung over its end).
    if (engine::Sprite* bar = AxGameUtils::createSprite("equippagebar.png")) {
        bar->setName("page_bar");
        bar->setPosition(shelf.getMidX() + 25.f, shelf.getMinY() + 30.f);
        addChild(bar, 2);
    }
    m_pPageL = arrow(menu_selector(AxEquipLayer::onClickPageL), shelf.getMidX() - 50.f, "page_left");
    m_pPageR = arrow(menu_selector(AxEquipLayer::onClickPageR), shelf.getMidX() + 100.f, "page_right");
    // Both arrows use one picture, so the right one is mirrored.
    if (m_pPageR) m_pPageR->setScaleX(-1.f);
}

// Puts the picture of the worn item over each tab. The icons are children of the layer at depth 4,
// above the tabs at 3, so updateEquipment() can change a picture without touching the button.
void AxEquipLayer::addEquipIcon() {
    AxPublicData* data = AxPublicData::instance();
    for (int type = 0; type < kWearableTypeCount; ++type) {
        m_tabIcons[type] =
            AxGameUtils::createSprite(getPropsFileName(type, data->getCheckedEquip(true, type)));
        if (!m_tabIcons[type]) continue;
        m_tabIcons[type]->setPosition(tabPosition(type));
        addChild(m_tabIcons[type], 4);
    }
}

// Replaces the shelf list and page label with those of a category and goes back to page one. The
// caller must have set m_nCategory to the same type, because createContainer() reads the worn and
// locked states through it.
void AxEquipLayer::showEquipment(int type) {
    const int count = AxPublicData::instance()->equipCount(type);
    engine::Node* grid = createContainer(count, kCategoryWords[type]);
    const engine::Rect shelf = m_pShelf->boundingBox();
    // createContainer() has already pointed m_pListMenu and m_pSelectionFrame at the new grid, so
    // neither refers to the old list when it goes.
    if (m_pListView) m_pListView->removeFromParentAndCleanup(true);
    m_pListView = engine::ScrollView::create({kPageWidth, kListHeight}, grid);
    m_pListView->setDelegate(this);
    m_pListView->setPosition(shelf.getMinX() + 60.f, shelf.getMinY() + 50.f);
    addChild(m_pListView, 2);

    if (m_pPageLabel) m_pPageLabel->removeFromParentAndCleanup(true);
    // The division is done in double so that a part-filled page counts: 13 items give 1.08,
    // rounded up to 2, and the label reads "1/2". Twelve items give "1/1".
    const double pages = std::ceil(count / static_cast<double>(kItemsPerPage));
    m_pPageLabel =
        AxGameUtils::createLabelAtlas(pageText("1/%.f", pages), "equiplayer/axPagenum.png", 22, 30, '+');
    if (m_pPageLabel) {
        m_pPageLabel->setAnchorPoint({0.5f, 0.5f});
        m_pPageLabel->setPosition(shelf.getMidX() + 25.f, shelf.getMinY() + 30.f);
        addChild(m_pPageLabel, 3);
    }
    showPageArrow(m_pPageL, false);
    // The arrow only when a second page holds something: twelve items fill page one exactly.
    showPageArrow(m_pPageR, count > kItemsPerPage);
}

// Shows an arrow blinking or hides it; a null arrow is ignored.
void AxEquipLayer::showPageArrow(engine::MenuItemSprite* arrow, bool show) {
    if (!arrow) return;
    // Stopping first keeps repeated calls from running several blinks at once. The blink may be
    // stopped halfway through a fade, so the opacity is put back to full.
    arrow->stopActionByTag(kBlinkTag);
    arrow->setOpacity(255);
    arrow->setVisible(show);
    if (!show) return;
    engine::Action* blink = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.8f), engine::FadeIn::create(0.8f)));
    blink->setTag(kBlinkTag);
    arrow->runAction(blink);
}

// Builds the grid for one category. The prefix picks the pictures while m_nCategory picks the worn
// and locked states, so both must mean the same category. The grid is returned without a parent,
// and showEquipment() hands it to the scroll view.
engine::Node* AxEquipLayer::createContainer(int count, const std::string& prefix) {
    engine::Node* grid = engine::Node::create();
    m_pListMenu = engine::Menu::create();
    m_pListMenu->setPosition(0.f, 0.f);
    m_pListMenu->setTouchPriority(getLayerTouchPriority());
    grid->addChild(m_pListMenu);
    // The old frame belongs to the list about to be replaced. If no item in the new list is worn,
    // the pointer stays null.
    m_pSelectionFrame = nullptr;
    AxPublicData* data = AxPublicData::instance();
    const int worn = data->getCheckedEquip(true, m_nCategory);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* background = AxGameUtils::createSprite("btn_equipitem.png");
        // A skipped item leaves a gap: tags and places come from i, so the items after it do not
        // move up.
        if (!background) continue;
        const engine::Size size = background->getContentSize();
        const engine::Vec2 centre{size.width / 2.f, size.height / 2.f};
        if (i == worn) {
            if ((m_pSelectionFrame = AxGameUtils::createSprite("btn_equipitem_clicked.png"))) {
                m_pSelectionFrame->setPosition(centre);
                background->addChild(m_pSelectionFrame, 0);
            }
        }
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%04d.png", i);
        engine::Sprite* picture = AxGameUtils::createSprite(prefix + suffix);
        if (picture) {
            picture->setPosition(centre);
            background->addChild(picture, 1, kPictureTag);
        }
        // Only the picture is greyed, not the background. The tags on the picture and padlock let
        // paySuccessd() find them again after a purchase.
        if (data->isLock(m_nCategory, i)) {
            if (picture) AxGameUtils::addGray(picture);
            if (engine::Sprite* padlock = AxGameUtils::createSprite("equiplock.png")) {
                padlock->setAnchorPoint({1.f, 0.f});
                padlock->setPosition(0.9f * size.width, 0.1f * size.height);
                background->addChild(padlock, 3, kPadlockTag);
            }
        }
        // The background becomes the item's normal image, and through getNormalImage() checked()
        // and paySuccessd() reach it and its children.
        engine::MenuItemSprite* item = AxGameUtils::createMenuItemSprite(
            background, this, menu_selector(AxEquipLayer::onClickEquip), m_pListMenu, 1.f);
        if (!item) continue;
        item->setAnchorPoint({0.f, 0.f});
        item->setTag(i);
        // Four columns 100 apart and three rows 134 apart, each page starting kPageWidth further
        // right. Item 17 is on the second page, column 1, row 1: x is 3000 + 100 = 3100 and y is
        // 278 - 134 = 144.
        item->setPosition(
            kPageWidth * static_cast<float>(i / kItemsPerPage) + 100.f * static_cast<float>(i % 4),
            278.f - 134.f * static_cast<float>((i % kItemsPerPage) / 4));
    }
    return grid;
}

// The lookup is by tag, which createContainer() sets to the index. An index outside the list, or
// one whose item could not be made, gives nullptr.
engine::MenuItemSprite* AxEquipLayer::getListItem(int index) const {
    return m_pListMenu ? dynamic_cast<engine::MenuItemSprite*>(m_pListMenu->getChildByTag(index)) : nullptr;
}

// Starts listening for the pop-up's two answers, wear and paid, and starts the frame updates that
// move the gold display.
void AxEquipLayer::onEnter() {
    AxModalLayer::onEnter();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, AxPropsDescLayer::kChecked, [this](engine::Ref* item) { checked(item); });
    centre->addObserver(this, AxPropsDescLayer::kPaid, [this](engine::Ref* item) { paySuccessd(item); });
    scheduleUpdate();
}

// The observers capture this layer, so they are removed on leaving; otherwise a later notification
// would call into a layer that is off the screen or gone.
void AxEquipLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleUpdate();
    AxModalLayer::onExit();
}

// The gold label is rewritten from the counter on each frame, so code that changes the balance
// sets m_gold and leaves the label alone.
void AxEquipLayer::update(float) {
    if (m_pGoldLabel) m_pGoldLabel->setString(screen::goldText(m_gold.getTickValue()));
}

void AxEquipLayer::onClickBack(engine::Ref*) {
    click();
    // The owner may take the layer away in this call, so it comes last and no member is used after
    // it.
    m_callback(this);
}

void AxEquipLayer::onClickTask(engine::Ref*) {
    click();
    // The task board and the item description share this tag, so the board does not open while
    // either is up.
    if (getChildByTag(kPopupTag)) return;
    openTaskBoard(this, kPopupZ, kPopupTag, this, menu_selector(AxEquipLayer::callbackGetTaskRewards));
}

void AxEquipLayer::onClickPlay(engine::Ref*) {
    AxAudioManager::instance()->playGameEffect("sound/startGame.ogg");
    engine::Director::getInstance()->replaceScene(AxLoadresScene::createScene(AxLoadingType::Match));
}

// Pressing the tab already open does nothing, which keeps the current page. Another tab rebuilds
// the list, and the category is set first because the rebuild reads it.
void AxEquipLayer::onClickProps(engine::Ref* sender) {
    auto* tab = static_cast<engine::Node*>(sender);
    if (tab->getTag() == m_nCategory) return;
    click();
    m_nCategory = tab->getTag();
    showEquipment(m_nCategory);
}

void AxEquipLayer::onClickPageL(engine::Ref*) {
    click();
    // The offset is zero on page one and negative on page two, so there is nothing to do unless
    // the list has moved left.
    if (!m_pListView || m_pListView->getContentOffset().x >= 0.f) return;
    m_pListView->setContentOffset({0.f, 0.f});
    if (m_pPageLabel) m_pPageLabel->setString("1/2");
    showPageArrow(m_pPageL, false);
    showPageArrow(m_pPageR, true);
}

void AxEquipLayer::onClickPageR(engine::Ref*) {
    click();
    if (!m_pListView || m_pListView->getContentOffset().x > 0.f) return;
    // Moves the grid left by one page: item 12 stands at x 3000 in the grid and so lands at the
    // left edge of the view.
    m_pListView->setContentOffset({-kPageWidth, 0.f});
    if (m_pPageLabel) m_pPageLabel->setString("2/2");
    showPageArrow(m_pPageR, false);
    showPageArrow(m_pPageL, true);
}

// Opens the description of the pressed item and changes no data itself. The pop-up gets the menu
// item too, and the work goes on in checked() or paySuccessd() once it answers.
void AxEquipLayer::onClickEquip(engine::Ref* sender) {
    click();
    auto* item = static_cast<engine::MenuItem*>(sender);
    const int index = item->getTag();
    AxPublicData* data = AxPublicData::instance();
    // The item already worn has nothing to offer, so pressing it only makes the click sound.
    if (index == data->getCheckedEquip(true, m_nCategory) || !isVisible()) return;
    const TxEquipInfo* info = data->getEquipInfo(m_nCategory, index);
    if (!info) return;
    AxPropsDescLayer* popup = AxPropsDescLayer::create(info->lock, item);
    if (!popup) return;
    popup->setData(getPropsFileName(m_nCategory, index), info->name, info->power, info->speed, info->handing,
                   static_cast<unsigned int>(info->price));
    addChild(popup, kPopupZ, kPopupTag);
}

// Puts on the item chosen in the pop-up: moves the selection frame to it, then stores the choice
// through updateEquipment(). An object that is not a menu item is ignored.
void AxEquipLayer::checked(engine::Ref* object) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(object);
    if (!item) return;
    AxAudioManager::instance()->playGameEffect("sound/equip.ogg");
    // The frame hangs under the background of the item worn before, so it is removed there and a
    // new one is made under the new item.
    if (m_pSelectionFrame) m_pSelectionFrame->removeFromParentAndCleanup(true);
    m_pSelectionFrame = nullptr;
    if (engine::Node* background = item->getNormalImage()) {
        if ((m_pSelectionFrame = AxGameUtils::createSprite("btn_equipitem_clicked.png"))) {
            const engine::Size size = background->getContentSize();
            m_pSelectionFrame->setPosition(size.width / 2.f, size.height / 2.f);
            // Depth 0 keeps the frame below the item's picture at 1 and the padlock at 3.
            background->addChild(m_pSelectionFrame, 0);
        }
    }
    updateEquipment(item->getTag());
}

// The choice is stored first because the bars are worked out from the stored player. The tab icon
// keeps its old picture when the new frame is not in the cache.
void AxEquipLayer::updateEquipment(int index) {
    AxPublicData::instance()->setCheckedEquip(true, m_nCategory, index);
    if (engine::Sprite* icon = getTabIcon(m_nCategory)) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                getPropsFileName(m_nCategory, index)))
            icon->setDisplayFrame(frame);
    }
    if (m_pPlayerView) m_pPlayerView->updatePlayer();
    updateAttrBar();
}

// Buys the item and then unlocks it on the shelf. It does not put the item on: the frame, tab icon
// and bars stay as they were until checked() runs.
void AxEquipLayer::paySuccessd(engine::Ref* object) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(object);
    if (!item) return;
    const auto* price = dynamic_cast<const AxItemPrice*>(item->getUserObject());
    const int index = item->getTag();
    // Unlock, balance and coin tasks land together or not at all.
    if (!price || !AxPayment::buyItem(m_nCategory, index, static_cast<int>(price->price))) {
        engine::logWarning("equipment shop: buying item %d of type %d failed; nothing changed", index,
                           m_nCategory);
        return;
    }
    AxAudioManager::instance()->playGameEffect("sound/buyEquip.ogg");
    m_gold.setCureentValue(AxPublicData::instance()->getGold());
    // The item is changed in place instead of rebuilding the list, which would go back to page
    // one.
    if (auto* background = dynamic_cast<engine::Sprite*>(item->getNormalImage())) {
        AxGameUtils::removeGray(background);
        if (auto* picture = dynamic_cast<engine::Sprite*>(background->getChildByTag(kPictureTag)))
            AxGameUtils::removeGray(picture);
        background->removeChildByTag(kPadlockTag, true);
    }
    // Buying can move the coin tasks on, so the badge on the task button is refreshed as well.
    callbackGetTaskRewards(nullptr);
}

// Also the task board's callback: rewards may have changed the balance and the number shown on the
// badge, so both are read again.
void AxEquipLayer::callbackGetTaskRewards(engine::Ref*) {
    m_gold.setCureentValue(AxPublicData::instance()->getGold());
    m_taskBadge.refresh();
}

// Turns the player's values into horizontal scales, in the order speed, power, handling. Speed 8
// gives 8 * 0.0625 = 0.5, and power 25 gives 25 / 50 = 0.5, so both bars are half full. There is
// no upper limit: power 60 would draw the bar at 1.2 times its length.
void AxEquipLayer::updateAttrBar() {
    const TxPlayerProperty* p = AxPublicData::instance()->getPlayerProperty(true);
    const float scales[3] = {p->speed * kSpeedBarScale, p->power / kPowerBarDivisor,
                             p->handing / kHandlingBarDivisor};
    for (int bar = 0; bar < 3; ++bar) {
        if (!m_bars[bar]) continue;
        // A change made while a bar is still moving replaces the old movement, and the new one
        // starts from the scale reached so far.
        m_bars[bar]->stopAllActions();
        m_bars[bar]->runAction(engine::ScaleTo::create(kBarSeconds, scales[bar], 1.f));
    }
}
