#pragma once

#include <cstdarg>
#include <vector>

#include "engine/ui/menu.h"

// A menu whose last pressed item stays selected, like a row of tabs. The item pressed is the one
// that activates, even when the finger slides off it before release.
class AxRadioMenu : public engine::Menu {
  public:
    static AxRadioMenu* create();
    // Items up to the first null.
    static AxRadioMenu* create(engine::MenuItem* item, ...);
    static AxRadioMenu* createWithItem(engine::MenuItem* item);
    static AxRadioMenu* createWithItems(engine::MenuItem* first, va_list rest);
    // Every way in ends here: with at least one item, item 1 starts selected.
    static AxRadioMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    ~AxRadioMenu() override = default;

    // Selects item `index` (from 1, in the menu's order: z-order, then order of addition) and
    // unselects the rest, without calling any handler. Out of range: a log line, no change.
    void setSelectedByIndex(int index);

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    AxRadioMenu() = default;

  private:
    void unselectAllBut(engine::MenuItem* keep);
};
