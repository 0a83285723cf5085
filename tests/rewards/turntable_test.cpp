// The lucky wheel: its odds with and without items left to unlock, a spin to every segment (where
// it stops, what it pays), and the light chase.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/Rewards/AxGameTurntableLayer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"
#include "tests/data/data_fixture.h"
#include "tests/rewards/panel_fixture.h"

namespace rewards_tests {
namespace {

using Wheel = PanelFixture;
using Turntable = AxGameTurntableLayer;

// Turns the slot table into a count of slots per segment. A segment that holds no slot gets no key
// at all, so comparing whole maps also proves which segments cannot be drawn.
std::map<int, int> shares(const std::array<int, Turntable::kSlots>& slots) {
    std::map<int, int> count;
    for (int segment : slots) ++count[segment];
    return count;
}

// The counts in each expected map add up to 100, one for each slot. With all five types empty, the
// 20 slots of the odd segments are shared out: 8 go to segment 0 (20 to 28), 7 to segment 2 (30 to
// 37), 2 to segment 4, 2 to segment 6 and 1 to segment 8.
TEST_F(Wheel, OddsPointEmptyItemTypesAtCoinsAndNothing) {
    EXPECT_EQ(shares(Turntable::odds()),
              (std::map<int, int>{
                  {0, 20}, {1, 6}, {2, 30}, {3, 5}, {4, 22}, {5, 4}, {6, 5}, {7, 3}, {8, 3}, {9, 2}}))
        << "every type still has items to unlock";

    const std::string save = savePath();
    // A lock of 0 means unlocked, so this leaves no item to win in any of the five tables. The
    // save is changed behind the game's back, and the next call of odds() has to see it.
    for (const char* table : {"hat", "clothes", "pants", "shoes", "racket"})
        data_tests::execSql(save, std::string("update ") + table + " set lock = 0");
    EXPECT_EQ(shares(Turntable::odds()), (std::map<int, int>{{0, 28}, {2, 37}, {4, 24}, {6, 7}, {8, 4}}))
        << "nothing left to unlock: no item segment can be drawn";

    // One type empty re-points only its own slots.
    data_tests::execSql(save, "update hat set lock = 1 where ID = 23");
    // Only hats have a locked item again here, while the other four types stay empty. Slots 83 to
    // 86 are the 4 that segment 5 holds in the full table.
    const std::array<int, Turntable::kSlots> slots = Turntable::odds();
    for (int slot = 83; slot <= 86; ++slot) EXPECT_EQ(slots[slot], 5) << "the hat slots stay";
}

// A second of the clock whose draw lands on `segment` with the odds as they are.
std::time_t secondDrawing(int segment) {
    // Repeats the draw the wheel is expected to make: seed with the clock in milliseconds, then
    // take the first rand() modulo the slot count. The odds must not change between this search
    // and the tap, or the same second may give another segment. The search has no upper limit, so
    // ask only for a segment that holds at least one slot.
    const std::array<int, Turntable::kSlots> slots = Turntable::odds();
    for (std::time_t s = AxClock::kSeededStart;; ++s) {
        std::srand(static_cast<unsigned>(s * 1000));
        if (slots[std::rand() % Turntable::kSlots] == segment) return s;
    }
}

// The rounds share one save, so coins add up and items stay unlocked from one segment to the next.
// That is why the amounts to compare with are read again at the start of each round instead of
// being fixed numbers.
TEST_F(Wheel, EverySegmentStopsCentredUnderThePointerAndPaysItsPrize) {
    // What the wheel's pictures promise, segment by segment: coins, an item type, or nothing.
    const AxPayment::Prize kPrinted[Turntable::kSegments] = {
        {0, -1},        {0, kEquipShoes}, {100, -1},          {0, kEquipPants}, {200, -1},
        {0, kEquipHat}, {500, -1},        {0, kEquipClothes}, {1000, -1},       {0, kEquipRacket},
    };
    AxPublicData* data = AxPublicData::instance();
    for (int segment = 0; segment < Turntable::kSegments; ++segment) {
        SCOPED_TRACE("segment " + std::to_string(segment));
        const AxPayment::Prize prize = kPrinted[segment];
        EXPECT_EQ(AxPayment::wheelPrize(segment).coins, prize.coins);
        EXPECT_EQ(AxPayment::wheelPrize(segment).itemType, prize.itemType);
        // Has to be read before the spin, because the prize unlocks this very item and the next
        // call would then name another one. The 0 for a segment without an item is never used.
        const int firstLocked = prize.isItem() ? data->getLockEquipment(prize.itemType) : 0;
        const int gold = goldOnDisk();
        const int unlocked = settings::get(settings::kUnlockEquipCount);

        Turntable* wheel = show(Turntable::create());
        const engine::RefPtr<Turntable> held(wheel);  // read after its close button let it go
        // Fixed before the tap, since the draw is seeded from the clock; the assertion on the
        // result below confirms that both sides draw alike.
        AxClock::fix(secondDrawing(segment));
        tap(wheel->getGoButton());
        ASSERT_TRUE(wheel->spun);
        ASSERT_EQ(wheel->result, segment);
        EXPECT_TRUE(wheel->spinning);
        EXPECT_FALSE(wheel->getGoButton()->isEnabled());
        EXPECT_FALSE(wheel->getCloseButton()->isEnabled()) << "no closing mid-spin";
        // Stops half a second short of the end. The 0.6 seconds that follow carry the spin 0.1
        // past its end, so the payment is pinned to the stop of the wheel.
        seconds(Turntable::kSpinSeconds - 0.5f);
        EXPECT_EQ(goldOnDisk(), gold) << "nothing is paid before the wheel stops";
        seconds(0.6f);

        EXPECT_FALSE(wheel->spinning);
        // The engine's rotate-to takes the stopping angle less one turn; the segment is the same.
        EXPECT_NEAR(std::fmod(Turntable::stopAngle(segment) - wheel->getWheel()->getRotation(), 360.f), 0.f,
                    0.01f);
        EXPECT_GT(wheel->getWheel()->getRotation(), 11 * 360.f) << "the wheel turns many times";
        // The segment's own place on the wheel plus the wheel's rotation must come to whole turns,
        // which leaves a remainder of 0. This checks the stopping angle against the layout of the
        // wheel and not just against stopAngle() itself.
        const float underPointer =
            std::fmod(Turntable::segmentAngle(segment) + wheel->getWheel()->getRotation(), 360.f);
        EXPECT_NEAR(underPointer, 0.f, 0.01f) << "the drawn segment is centred under the pointer";
        EXPECT_TRUE(wheel->getCloseButton()->isEnabled());
        if (prize.isNothing()) {
            EXPECT_EQ(goldOnDisk(), gold);
            EXPECT_TRUE(wheel->getGoButton()->isVisible()) << "segment 0 leaves the centre button, disabled";
            EXPECT_EQ(wheel->getPrize(), nullptr);
            // The wheel stopped on nothing: it says so, rather than leaving a lit button that reads as a
            // hang.
            EXPECT_EQ(AxNotice::currentText(), AxInterNational::instance()->getString("wheel_nothing"));
            EXPECT_FALSE(AxNotice::currentText().empty());
        } else {
            EXPECT_FALSE(wheel->getGoButton()->isVisible());
            ASSERT_NE(wheel->getPrize(), nullptr);
            // Holds for items as well: their coins are 0 in the table, so the gold must not move.
            EXPECT_EQ(goldOnDisk(), gold + prize.coins);
            EXPECT_EQ(AxNotice::current(), nullptr) << "a prize speaks for itself";
        }
        // The item is looked up by the ID noted before the spin, in the table named after its
        // type. The counter of unlocked items must rise by exactly one along with it.
        if (prize.isItem()) {
            const std::string save = savePath();
            EXPECT_EQ(
                data_tests::queryInt(save, std::string("select lock from ") + equipName[prize.itemType] +
                                               " where ID = " + std::to_string(firstLocked)),
                0)
                << "the first locked item is unlocked";
            EXPECT_EQ(settings::get(settings::kUnlockEquipCount), unlocked + 1);
            EXPECT_EQ(effectsPlayed("sound/turntablerewards.ogg"), 1);
        }

        // The checks run inside the owner's reaction, while the panel is still there to be read.
        // The call count below proves that the close button reached the owner once, so these
        // expectations cannot be passed over silently.
        m_owner->react = [segment](engine::Ref* panel) {
            EXPECT_TRUE(static_cast<Turntable*>(panel)->spun) << "a spin on segment 0 is still a spin";
            EXPECT_EQ(static_cast<Turntable*>(panel)->result, segment);
        };
        const int calls = m_owner->calls;
        tap(wheel->getCloseButton());
        EXPECT_EQ(m_owner->calls, calls + 1);
        EXPECT_EQ(wheel->getParent(), nullptr);
        // Without this the sound of one item segment would still be counted in the next round,
        // where exactly one is expected.
        m_harness->audio().clearCalls();
    }
}

// Segment 6 pays 500 coins, so a payment that went through would show up in the gold.
TEST_F(Wheel, APrizeThatCannotBeSavedIsNotShownAsWon) {
    Turntable* wheel = show(Turntable::create());
    AxClock::fix(secondDrawing(6));
    tap(wheel->getGoButton());
    const int gold = goldOnDisk();
    {
        // The lock covers only the time in which the wheel stops and tries to pay. It is released
        // at the end of the block, before the gold is read back from the save.
        SaveLock lock(savePath());
        seconds(Turntable::kSpinSeconds + 0.2f);
    }
    EXPECT_EQ(goldOnDisk(), gold);
    EXPECT_EQ(wheel->getPrize(), nullptr);
    EXPECT_TRUE(wheel->getGoButton()->isVisible());
    EXPECT_TRUE(wheel->getCloseButton()->isEnabled()) << "the player can still leave";
    EXPECT_EQ(effectsPlayed("sound/coin_update1.ogg"), 0);
    EXPECT_TRUE(m_log.contains("payment failed (wheel prize)"));
    EXPECT_EQ(AxNotice::currentText(), AxInterNational::instance()->getString("save_failed"));
}

// The clock is not fixed here: the music has to come back whichever segment is drawn.
TEST_F(Wheel, TheMusicPausesForTheSpinAndComesBack) {
    AxAudioManager::instance()->playBgMusic("sound/game.mp3");
    Turntable* wheel = show(Turntable::create());
    tap(wheel->getGoButton());
    EXPECT_TRUE(m_harness->audio().isMusicPaused()) << "the wheel's own sound plays alone";
    EXPECT_EQ(effectsPlayed("sound/turntable.ogg"), 1);
    seconds(Turntable::kSpinSeconds + 0.2f);
    EXPECT_FALSE(m_harness->audio().isMusicPaused());
    EXPECT_EQ(m_harness->audio().currentMusic(), "sound/game.mp3");
}

// Up to phase 2 the band stays on lights 0 to 2. After that it ends at the phase modulo 10 and
// takes in the two lights before it: phase 3 gives 1, 2, 3, phase 10 gives 8, 9, 0 and phase 11
// gives 9, 0, 1.
TEST_F(Wheel, TheChaseIsABandOfThreeLightsRunningRound) {
    const std::pair<int, std::array<int, 3>> bands[] = {
        {0, {0, 1, 2}}, {2, {0, 1, 2}}, {3, {1, 2, 3}}, {9, {7, 8, 9}}, {10, {8, 9, 0}}, {11, {9, 0, 1}},
    };
    for (const auto& [phase, lit] : bands) {
        const std::array<bool, Turntable::kSegments> shown = Turntable::chaseLights(phase);
        for (int i = 0; i < Turntable::kSegments; ++i) {
            // Compares the dark lights too, so a band that is too wide fails as well as one in the
            // wrong place.
            const bool want = i == lit[0] || i == lit[1] || i == lit[2];
            EXPECT_EQ(shown[i], want) << "phase " << phase << ", light " << i;
        }
    }
}

TEST_F(Wheel, AtRestOneLightWalksRoundTheWheel) {
    Turntable* wheel = show(Turntable::create());
    // Half a second in, each later look also falls midway between two steps, and small errors in
    // the summed time cannot tip it onto the neighbouring light.
    seconds(0.5f);  // between the steps
    for (int second = 0; second < Turntable::kSegments; ++second) {
        int lit = 0, which = -1;
        for (int i = 0; i < Turntable::kSegments; ++i)
            if (wheel->getLightEffect(i)->isVisible()) ++lit, which = i;
        // Counting the lit ones matters because `which` keeps only the last light found; two lit
        // at once would otherwise go unnoticed.
        EXPECT_EQ(lit, 1) << "second " << second;
        EXPECT_EQ(which, second);
        seconds(1.f);
    }
}

}  // namespace
}  // namespace rewards_tests
