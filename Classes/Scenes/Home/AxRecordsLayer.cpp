/*
 * Shows the saved records as a table: a heading row, one row per character and a row of totals.
 * build() creates the labels once from the records as they stand, so later changes appear only in
 * a newly made panel. The labels are also kept in m_pCells, from which cellText() reads back what
 * is on screen.
 */
#include "Scenes/Home/AxRecordsLayer.h"

#include "Data/AxRecords.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxInterNational.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

namespace {

constexpr float kTitleSize = 30.f, kCellSize = 22.f, kHeadingSize = 17.f;
constexpr float kRowHeight = 36.f;
// Column centres from the panel's left edge; the names are left-aligned at the first.
constexpr float kColumnX[] = {50.f, 262.f, 345.f, 428.f, 514.f, 606.f, 695.f};
const engine::Color3B kInk{75, 21, 41};
const engine::Color3B kTotalInk{150, 60, 10};

// In the same order as kColumnX and the cases of field(); a new column has to be added to all
// three.
const char* const kHeadingKeys[] = {"records_character", "records_matches", "records_wins",
                                    "records_rallies",   "records_smashes", "records_superhits",
                                    "records_best"};

// Column 0 holds the name and is not asked for here. The best score is the default, which serves
// column 6.
int field(const AxRecord& r, int column) {
    switch (column) {
        case 1:
            return r.matches;
        case 2:
            return r.wins;
        case 3:
            return r.rallies;
        case 4:
            return r.smashes;
        case 5:
            return r.superHits;
        default:
            return r.bestScore;
    }
}

}  // namespace

AxRecordsLayer* AxRecordsLayer::create() {
    return engine::createAutoreleased<AxRecordsLayer>();
}

// Gives "" for a place outside the table and for a cell whose label could not be made.
std::string AxRecordsLayer::cellText(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return "";
    const engine::LabelTTF* cell = m_pCells[row][column];
    return cell ? cell->getString() : "";
}

void AxRecordsLayer::build() {
    engine::Sprite* panel = addCentred(this, AxGameUtils::createSprite("tasklayer_bg.png"));
    // The rest is placed from the panel's box, so without its picture nothing else is built.
    if (!panel) return;
    const engine::Rect bg = panel->boundingBox();
    AxInterNational* text = AxInterNational::instance();

    engine::Menu* menu = addTouchMenu(kMenuPriority);
    m_pCloseButton =
        AxGameUtils::createMenuItemSprite("tasklayer_close.png", "tasklayer_close_clicked.png", this,
                                          menu_selector(AxRecordsLayer::onClickClose), menu, 1.f);
    if (m_pCloseButton) {
        const engine::Size s = m_pCloseButton->getContentSize();
        m_pCloseButton->setName("close");
        m_pCloseButton->setPosition(bg.getMaxX() - s.width - 10, bg.getMaxY() - s.height);
    }
    if (engine::LabelTTF* title =
            engine::LabelTTF::create(text->getString("records_title"), "", kTitleSize)) {
        title->setColor(kInk);
        title->setAnchorPoint({0.f, 0.5f});
        title->setPosition(bg.getMinX() + kColumnX[0], bg.getMaxY() - 60.f);
        addChild(title, 1);
    }

    const float top = bg.getMaxY() - 140.f;
    for (int row = 0; row < kRows; ++row) {
        // Characters count from 0 but their rows from 1: row 3 reads record 2 and takes its name
        // from "character_2". The last row holds the totals.
        const AxRecord record = row == kRows - 1 ? records::total() : records::read(row - 1);
        for (int column = 0; column < kColumns; ++column) {
            std::string value;
            if (row == 0) {
                value = text->getString(kHeadingKeys[column]);
            } else if (column == 0) {
                value = text->getString(row == kRows - 1 ? std::string("records_all")
                                                         : "character_" + std::to_string(row - 1));
            } else {
                value = std::to_string(field(record, column));
            }
            engine::LabelTTF* cell = engine::LabelTTF::create(value, "", row == 0 ? kHeadingSize : kCellSize);
            if (!cell) continue;
            cell->setColor(row == kRows - 1 ? kTotalInk : kInk);
            if (column == 0) cell->setAnchorPoint({0.f, 0.5f});
            // Rows go down from top, so row 3 lies 3 * 36 = 108 below the headings.
            cell->setPosition(bg.getMinX() + kColumnX[column], top - row * kRowHeight);
            addChild(cell, 1);
            // Reached only for a label that was made; a failed one is skipped and leaves its slot
            // untouched.
            m_pCells[row][column] = cell;
        }
    }
}

void AxRecordsLayer::onClickClose(engine::Ref*) {
    AxAudioManager::instance()->playGameEffect("sound/normalClick.ogg");
    removeFromParentAndCleanup(true);
}
