/*
 * Decides drops for the continent game and counts the accepted ones in ContinentState.
 */
#include "ContinentGame.h"

#include <limits>

namespace mouse {

bool areaAccepts(Area area, int i) {
    if (i < 0 || i >= kFlagCount)
        return false;
    switch (area) {
    case Area::NorthAmerica:
        return i > 9;
    case Area::Europe:
        return i < 10 && i != 4;
    // Japan (4) goes to Asia alone; Russia (6) passes both this and the Europe test.
    case Area::Asia:
        return i == 4 || i == 6;
    }
    return false;
}

std::optional<std::int16_t> continentMark(std::int16_t n) {
    // Counts of 4 or fewer, zero included, earn 2; from 12 on the mark is 10.
    if (n <= 4)
        return 2;
    if (n <= 6)
        return 6;
    if (n <= 8)
        return 8;
    if (n <= 11)
        return std::nullopt;
    return 10;
}

std::int16_t countDrop(std::int16_t n) {
    if (n == std::numeric_limits<std::int16_t>::max())
        return n;
    return static_cast<std::int16_t>(n + 1);
}

DropOutcome ContinentGame::drop(Area area, int flagIndex) {
    if (!areaAccepts(area, flagIndex))
        return {false, state_.n, std::nullopt};
    state_.n = countDrop(state_.n);
    return {true, state_.n, continentMark(state_.n)};
}

} // namespace mouse
