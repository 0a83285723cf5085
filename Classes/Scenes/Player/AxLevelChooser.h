#pragma once

#include "Match/AxComputerSeat.h"
#include "engine/nodes/node.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItem;
}  // namespace engine

// The computer's level beside its panel on the role screen: the level's name between two small
// arrows (the screen's own, smaller) that step through easy, normal and hard, wrapping like the
// character arrows. A choice is kept in the settings ("difficulty") at once, so the next match
// against the computer plays at it and the game starts with it next time.
class AxLevelChooser : public engine::Node {
  public:
    // Its arrows go into `menu` (the screen's touch menu); it stands centred at `centre`.
    static AxLevelChooser* create(engine::Menu* menu, engine::Vec2 centre);
    using engine::Node::init;
    bool init(engine::Menu* menu, engine::Vec2 centre);

    void onClickEasier(engine::Ref* sender);
    void onClickHarder(engine::Ref* sender);

    AxLevel level() const { return m_level; }
    engine::LabelBMFont* getLabel() const { return m_pLabel; }

  private:
    void choose(int by);

    AxLevel m_level = AxLevel::Normal;
    engine::LabelBMFont* m_pLabel = nullptr;  // a child
};
