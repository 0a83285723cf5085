/*
 * Keeps match statistics per character in the settings store, holding no state of its own. A
 * finished match enters through note, which raises that character's counters and flushes once at
 * the end. Reading goes the other way: read fetches the six values of one character, and total
 * folds read over all of them.
 */
#include "Data/AxRecords.h"

#include <algorithm>
#include <climits>

#include "Data/AxSettingsKeys.h"
#include "Data/TxEquipType.h"

namespace records {

AxRecord read(int character) {
    using settings::Record;
    auto get = [character](Record r) { return settings::get(settings::recordKey(r, character)); };
    return {get(Record::Matches), get(Record::Wins),      get(Record::Rallies),
            get(Record::Smashes), get(Record::SuperHits), get(Record::BestScore)};
}

AxRecord total() {
    AxRecord sum;
    for (int c = 0; c < kCharacterCount; ++c) {
        const AxRecord r = read(c);
        // Counts stop at the top of the int range, as the store's other counters do.
        auto add = [](int a, int b) { return b > 0 && a > INT_MAX - b ? INT_MAX : a + b; };
        // The room left is tested before adding, because signed overflow is undefined: with a at
        // INT_MAX - 2 and b at 5 the sum becomes INT_MAX.
        sum.matches = add(sum.matches, r.matches);
        sum.wins = add(sum.wins, r.wins);
        sum.rallies = add(sum.rallies, r.rallies);
        sum.smashes = add(sum.smashes, r.smashes);
        sum.superHits = add(sum.superHits, r.superHits);
        sum.bestScore = std::max(sum.bestScore, r.bestScore);
    }
    return sum;
}

void note(const AxMatchRecord& match) {
    // recordKey clamps its index, so without this check a match of character -1 would be credited
    // to character 0.
    if (match.character < 0 || match.character >= kCharacterCount) return;
    using settings::Record;
    auto add = [&](Record r, int amount) {
        const settings::Key<int>& key = settings::recordKey(r, match.character);
        settings::set(key, settings::added(key, std::max(amount, 0)));
    };
    add(Record::Matches, 1);
    add(Record::Wins, match.won ? 1 : 0);
    add(Record::Rallies, match.rallies);
    add(Record::Smashes, match.smashes);
    add(Record::SuperHits, match.superHits);
    const settings::Key<int>& best = settings::recordKey(Record::BestScore, match.character);
    if (match.score > settings::get(best)) settings::set(best, match.score);
    settings::flush();
}

}  // namespace records
