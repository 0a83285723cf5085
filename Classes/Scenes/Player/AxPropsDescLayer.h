#pragma once

#include <string>

#include "SDK/Cores/AxModalLayer.h"

namespace engine {
class MenuItem;
}

// The price of a bought item, carried to the shop on the pressed list item (its user object).
struct AxItemPrice : public engine::Ref {
    static AxItemPrice* create(unsigned int price) {
        auto* made = new AxItemPrice(price);
        made->autorelease();
        return made;
    }
    explicit AxItemPrice(unsigned int p) : price(p) {}
    unsigned int price;
};

// The pop-up of a shop item: its picture, attributes and name, with "buy" (a locked item, for its
// price) or "equip". It tells the shop through the notifications "paySuccessd" and "checked", with
// the pressed list item as the object.
class AxPropsDescLayer : public AxModalLayer {
  public:
    static constexpr int kTouchPriority = -129;
    static constexpr const char* kPaid = "paySuccessd";
    static constexpr const char* kChecked = "checked";

    static AxPropsDescLayer* create(bool locked, engine::MenuItem* item);
    AxPropsDescLayer() : AxModalLayer(kTouchPriority) {}
    using AxModalLayer::init;
    bool init(bool locked, engine::MenuItem* item);

    void setData(const std::string& imageName, const std::string& name, float power, float speed,
                 float handing, unsigned int price);

    void onClickOk(engine::Ref* sender);
    void onClickBuy(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);

    bool isLocked() const { return m_bLocked; }
    unsigned int getPrice() const { return m_nPrice; }

  private:
    bool m_bLocked = false;
    engine::RefPtr<engine::MenuItem> m_pItem;
    unsigned int m_nPrice = 0;
};
