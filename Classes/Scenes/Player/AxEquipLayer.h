#pragma once

#include <string>

#include "Data/TxEquipType.h"
#include "SDK/Cores/AxModalLayer.h"
#include "SDK/Cores/AxNumber.h"
#include "Scenes/AxScreenParts.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/owner_callback.h"
#include "engine/ui/scroll_view.h"

namespace engine {
class LabelAtlas;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class AxPlayerView;
class AxRadioMenu;

// The equipment shop: the dressed character on a stage with three attribute bars, and a shelf of
// the items of one category (tabs: racket, hat, clothes, pants, shoes), twelve to a page, locked
// ones grey with a padlock. Pressing an item opens its description pop-up, which buys or wears it.
class AxEquipLayer : public AxModalLayer, public engine::ScrollViewDelegate {
  public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kPopupTag = 1000;
    static constexpr int kPopupZ = 1000;
    static constexpr int kItemsPerPage = 12;
    static constexpr float kPageWidth = 3000.f;
    // Children of a list item's background.
    static constexpr int kPictureTag = 1;
    static constexpr int kPadlockTag = 3;

    static AxEquipLayer* create();
    AxEquipLayer() : AxModalLayer(kTouchPriority) {}
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setCallBack(engine::Ref* target, engine::SEL_MenuHandler handler);

    void onClickBack(engine::Ref* sender);
    void onClickTask(engine::Ref* sender);
    void onClickPlay(engine::Ref* sender);
    void onClickProps(engine::Ref* sender);
    void onClickPageL(engine::Ref* sender);
    void onClickPageR(engine::Ref* sender);
    void onClickEquip(engine::Ref* sender);
    void checked(engine::Ref* item);
    void paySuccessd(engine::Ref* item);
    void callbackGetTaskRewards(engine::Ref* sender);

    void showEquipment(int type);
    engine::Node* createContainer(int count, const std::string& prefix);
    void updateEquipment(int index);
    void updateAttrBar();

    // "hat%04d.png" ... "racket%04d.png" for types 0 to 4; "" otherwise.
    static std::string getPropsFileName(int type, int index);

    int getCategory() const { return m_nCategory; }
    engine::ScrollView* getListView() const { return m_pListView; }
    // The list item of `index` in the category shown, or nullptr.
    engine::MenuItemSprite* getListItem(int index) const;
    engine::MenuItemSprite* getPageArrowL() const { return m_pPageL; }
    engine::MenuItemSprite* getPageArrowR() const { return m_pPageR; }
    engine::LabelAtlas* getPageLabel() const { return m_pPageLabel; }
    engine::Sprite* getTabIcon(int type) const {
        return type >= 0 && type < kWearableTypeCount ? m_tabIcons[type] : nullptr;
    }
    engine::Sprite* getBar(int which) const { return m_bars[which]; }  // 0 speed, 1 power, 2 handling
    AxPlayerView* getPlayerView() const { return m_pPlayerView; }
    AxNumber& getGold() { return m_gold; }
    engine::LabelAtlas* getGoldLabel() const { return m_pGoldLabel; }
    const screen::TaskBadge& getTaskBadge() const { return m_taskBadge; }

  private:
    void addMenu();
    void addAttrBar();
    void addEquipMenu();
    void addEquipIcon();
    engine::Vec2 tabPosition(int type) const;
    void showPageArrow(engine::MenuItemSprite* arrow, bool show);

    engine::OwnerCallback m_callback;
    int m_nCategory = kEquipRacket;
    engine::Size m_itemSize;
    AxPlayerView* m_pPlayerView = nullptr;  // children (or their descendants)
    engine::Sprite* m_pSelectBanner = nullptr;
    engine::Sprite* m_pStage = nullptr;
    engine::Sprite* m_pShelf = nullptr;
    engine::Sprite* m_pSelectionFrame = nullptr;
    engine::Sprite* m_tabIcons[kWearableTypeCount] = {};
    engine::Sprite* m_bars[3] = {};
    engine::LabelAtlas* m_pPageLabel = nullptr;
    engine::LabelAtlas* m_pGoldLabel = nullptr;
    engine::ScrollView* m_pListView = nullptr;
    engine::Menu* m_pListMenu = nullptr;
    engine::MenuItemSprite* m_pPageL = nullptr;
    engine::MenuItemSprite* m_pPageR = nullptr;
    screen::TaskBadge m_taskBadge;
    AxNumber m_gold;
};
