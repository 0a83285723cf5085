/*
 * Fills an AxReplay from a match and sets a match up again from one. Recording takes the seed,
 * outfits and score before the match is built, and closeReplay adds seats, level and final hash
 * from the match itself. Playback runs in the same two halves: dressForReplay before the match is
 * built, seatReplay on the built one. The outfits and the score pass through the shared
 * AxPublicData, so they must be in place before the match reads them.
 */
#include "Match/AxKeptReplay.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Data/AxPublicData.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxReplaySeat.h"

AxReplay replayOfMatchAboutToStart(unsigned seed) {
    AxPublicData* data = AxPublicData::instance();
    AxReplay replay;
    replay.seed = seed;
    for (int type = 0; type < kEquipTypeCount; ++type) {
        replay.outfit1[type] = data->getCheckedEquip(true, type);
        replay.outfit2[type] = data->getCheckedEquip(false, type);
    }
    replay.startScore = data->getScore();
    return replay;
}

void closeReplay(AxReplay& replay, const AxGameScene& match) {
    replay.seats[0] = match.seatKind(1);
    replay.seats[1] = match.seatKind(2);
    // With no computer seated, the replay's level keeps the value it had.
    if (const AxComputerSeat* computer = match.computerSeat()) replay.level = computer->level();
    replay.endTick = match.getTick();
    replay.endHash = hashMatch(match);
}

void dressForReplay(const AxReplay& replay) {
    AxPublicData* data = AxPublicData::instance();
    data->wearForMatches(replay.outfit1);
    for (int type = 0; type < kEquipTypeCount; ++type)
        data->setCheckedEquip(false, type, replay.outfit2[type]);
    data->setScore(replay.startScore);
    // Only the right side's kind goes into the set-up; seatReplay later seats both sides.
    AxMatchSetup& setup = AxMatchSetup::next();
    setup.opponent = replay.seats[1];
    setup.level = replay.level;
}

void seatReplay(AxGameScene& match, const AxReplay& replay) {
    for (int side = 1; side <= 2; ++side) {
        // Sides count from 1, the seats array from 0.
        const AxSeatKind kind = replay.seats[side - 1];
        if (kind == AxSeatKind::Computer) {
            match.setSeat(side, std::make_shared<AxComputerSeat>(replay.level));
        } else {
            match.setSeat(side, std::make_shared<AxReplaySeat>(kind, side, replay.inputs));
        }
    }
}

std::string missingReplayItem(const AxReplay& replay) {
    AxPublicData* data = AxPublicData::instance();
    for (int type = 0; type < kWearableTypeCount; ++type) {
        const int count = data->equipCount(type);
        for (const auto* outfit : {&replay.outfit1, &replay.outfit2}) {
            const int item = (*outfit)[type];
            // Items count from 0: with 5 items, 4 passes and 5 is reported.
            if (item >= count)
                return std::string("it dresses a player in ") + equipName[type] + " " + std::to_string(item) +
                       "; there are " + std::to_string(count);
        }
    }
    return "";
}

// Inputs must be in tick order, since the loop stops at the first one from the back that is not
// later than the tick. With firstTrailTick 100 and 50 hashes, going back to tick 120 keeps 21 of
// them (100 to 120) and going back to 99 keeps none; the min stops resize from padding the trail
// with zeros.
void forgetReplayAfter(AxReplay& replay, std::uint64_t tick) {
    while (!replay.inputs.empty() && replay.inputs.back().tick > tick) replay.inputs.pop_back();
    // trail[i] is the hash taken in tick firstTrailTick + i.
    if (!replay.trail.empty())
        replay.trail.resize(tick >= replay.firstTrailTick
                                ? std::min<std::size_t>(replay.trail.size(), tick - replay.firstTrailTick + 1)
                                : 0);
}
