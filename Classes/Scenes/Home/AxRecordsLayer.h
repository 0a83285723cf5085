#pragma once

#include "Scenes/Rewards/AxRewardPanel.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
}  // namespace engine

// The player's records, opened by the trophy button: per character the matches played and won, the
// points played, smashes, super hits and the best score, with a line for all of them. Read from the
// settings store when it opens; the close button or the back key takes it away.
class AxRecordsLayer : public AxRewardPanel {
  public:
    static constexpr int kMenuPriority = -130;
    static AxRecordsLayer* create();

    void onClickClose(engine::Ref* sender);
    // The text of one cell: row 0 is the heading, rows 1 to 10 the characters, row 11 all of them;
    // columns: name, matches, wins, rallies, smashes, super hits, best score.
    std::string cellText(int row, int column) const;
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseButton; }

    AxRecordsLayer() = default;

  private:
    void build() override;

    static constexpr int kRows = 12, kColumns = 7;
    engine::LabelTTF* m_pCells[kRows][kColumns] = {};
    engine::MenuItemSprite* m_pCloseButton = nullptr;
};
