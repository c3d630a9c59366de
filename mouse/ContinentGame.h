#pragma once
// The continent game's rules: which area takes which flag, and the mark that
// the count of accepted drops earns.

#include <cstdint>
#include <optional>

namespace mouse {

// Lives as long as the program: neither closing the window nor a new pupil
// resets it.
struct ContinentState {
    std::int16_t n = 0; // accepted drops
};

inline constexpr int kFlagCount = 12;

// The three drop areas, `Label1` to `Label3` of the window.
enum class Area { NorthAmerica, Europe, Asia };

// Whether the area takes the flag with this index (0 Denmark ... 11 United
// States); the Russian flag (6) belongs to Europe and to Asia.
bool areaAccepts(Area area, int flagIndex);

// The mark for `n` accepted drops, or nothing where the count earns no new
// mark (9 to 11: the mark already given stays).
std::optional<std::int16_t> continentMark(std::int16_t n);

// One more accepted drop; the count stops at the top of its range instead of
// turning negative.
std::int16_t countDrop(std::int16_t n);

// What the window does after a drop.
struct DropOutcome {
    bool accepted = false;            // the flag stays where it was dropped, on top
    std::int16_t n = 0;               // accepted drops so far
    std::optional<std::int16_t> mark; // written into the program's `G2`

    bool operator==(const DropOutcome&) const = default;
};

// The game for the program's whole run: every window made is handed it.
class ContinentGame {
public:
    ContinentGame() = default;
    explicit ContinentGame(ContinentState state) : state_(state) {}

    // A flag (0 to 11) dropped on an area. A drop the area does not take
    // changes nothing; every one it takes counts, also the same flag again.
    DropOutcome drop(Area area, int flagIndex);

    const ContinentState& state() const { return state_; }

private:
    ContinentState state_;
};

} // namespace mouse
