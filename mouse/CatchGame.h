#pragma once
// The catch game's rules: where the crawling target goes at each tick and
// the colours of the victory display.

#include <array>
#include <cstdint>

namespace mouse {

// Lives as long as the program: the window is handed it each time it is made.
struct CatchState {
    std::int16_t Sum = 0;   // hits in the current game, 0 to 5
    std::int16_t col = 0;   // last colour step shown; 0 starts the cycle anew
    std::int16_t Total = 0; // score of the current game: 0, or 10 once won
};

inline constexpr std::int16_t kCatchHitsToWin = 5;
inline constexpr std::int16_t kCatchScore = 10;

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
};

// One movement step: 100 twips to the right; past the right-hand limit, the
// start of the next row; past the last row, the top-left corner.
CatchPos catchStep(CatchPos pic, const CatchSizes& sizes);

// Colours as 0x00BBGGRR.
struct VictoryColours {
    std::uint32_t window;
    std::uint32_t labelBack;
    std::uint32_t labelText;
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

} // namespace mouse
