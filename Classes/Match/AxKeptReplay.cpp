#include "Match/AxKeptReplay.h"

#include "Data/AxPublicData.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"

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
    if (const AxComputerSeat* computer = match.computerSeat()) replay.level = computer->level();
    replay.endTick = match.getTick();
    replay.endHash = hashMatch(match);
}
