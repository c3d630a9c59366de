#pragma once
// The catch game's rules: where the crawling target goes at each tick, the
// hits and the win, and the colours of the victory display.

#include <array>
#include <cstdint>
#include <optional>

namespace mouse {

// Lives as long as the program: the window is handed it each time it is made.
struct CatchState {
    std::int16_t Sum = 0;   // hits in the current game, 0 to 5
    std::int16_t col = 0;   // last colour step shown; 0 starts the cycle anew
    std::int16_t Total = 0; // score of the current game: 0, or 10 once won
};

inline constexpr std::int16_t kCatchHitsToWin = 5;
inline constexpr std::int16_t kCatchScore = 10;
inline constexpr std::uint32_t kCatchYellow = 0x0000FFFF; // 0x00BBGGRR

// Bounds read from the controls, twips. The window's width is its outer
// width, frame included; the marks' top is that of the first progress mark.
struct CatchSizes {
    float windowWidth;
    float picWidth;
    float picHeight;
    float marksTop;
};

struct CatchPos {
    float left;
    float top;

    bool operator==(const CatchPos&) const = default;
};

// One movement step: 100 twips to the right; past the right-hand limit, the
// start of the next row; past the last row, the top-left corner.
CatchPos catchStep(CatchPos pic, const CatchSizes& sizes);

// Colours as 0x00BBGGRR.
struct VictoryColours {
    std::uint32_t window;
    std::uint32_t labelBack;
    std::uint32_t labelText;

    bool operator==(const VictoryColours&) const = default;
};

// Steps 1 to 8 of the victory cycle, in order.
inline constexpr std::array<VictoryColours, 8> kVictoryColours{{
    {0x00000000, 0x000000FF, 0x00000000},
    {0x00FF0000, 0x00000000, 0x00FFFFFF},
    {0x000000FF, 0x0000FFFF, 0x00000000},
    {0x00FFFFFF, 0x00000000, 0x00FFFFFF},
    {0x00FFFF00, 0x00000000, 0x00FFFF00},
    {0x00FF00FF, 0x00FFFFFF, 0x00FF00FF},
    {0x0000FF00, 0x0000FFFF, 0x00000000},
    {0x00FFFFFF, 0x00000000, 0x000000FF},
}};

struct ColourStep {
    VictoryColours colours; // to show now
    std::int16_t col;       // to keep: the step shown, or 0 after the last one
};

// The step that follows the one recorded in `col`.
ColourStep colourStep(std::int16_t col);

// What the window shows after an input. Timer1 moves the target all the
// time the window is open; Timer2 flashes the colours while the victory
// display is up.
struct CatchOutcome {
    bool won = false;       // this hit won: the program writes `score` into `G1`
    std::int16_t score = 0; // `Total`
    std::int16_t marks = 0; // progress marks shown, from the left
    bool victory = false;   // target hidden; victory picture and label shown; Timer2 runs
    CatchPos place{0, 0};   // where the target stands
    std::uint32_t window = kCatchYellow; // the window's colour
    std::optional<VictoryColours> flash; // a victory colour step to show now

    bool operator==(const CatchOutcome&) const = default;
};

// Mouse buttons as a click on the target reports them.
enum class CatchButton : std::uint8_t { Left, Right, Other };

// The game for the program's whole run: each window made is handed it and
// starts a new game; the colour step carries over from window to window.
class CatchGame {
public:
    CatchGame() = default;
    explicit CatchGame(CatchState state) : state_(state) {}

    // "Новая игра", and every new window.
    CatchOutcome newGame();
    // Timer1, with the bounds read from the window's controls.
    CatchOutcome moveTick(const CatchSizes& sizes);
    // Timer2.
    CatchOutcome colourTick();
    // A click on the target. Only the left and right buttons hit; from the
    // fifth hit until a new game the target is hidden and takes no hits.
    CatchOutcome hit(CatchButton button);

    const CatchState& state() const { return state_; }
    CatchPos place() const { return place_; }

private:
    CatchOutcome view() const;

    CatchState state_;
    CatchPos place_{0, 0};
    std::uint32_t window_ = kCatchYellow;
};

} // namespace mouse
