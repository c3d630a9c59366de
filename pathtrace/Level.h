#pragma once
// The one level of the path game and the window's fixed places, in twips, and
// the colours the game reads back from the picture, as 0x00BBGGRR values.

#include "Colour.h"
#include "Units.h"

#include <array>
#include <cstdint>

namespace pathtrace {

using units::TwipsRect;

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;
};

// Step k shows line k and dot k; dot 20 is the goal.
struct LevelStep {
    TwipsRect dot;
    Segment line;
};

inline constexpr int kStepCount = 21;
inline constexpr int kGoalStep = 20;
inline constexpr int kDotTwips = 135;
inline constexpr int kGoalTwips = 270;
inline constexpr int kLineWidthPx = 20;

// clang-format off
inline constexpr std::array<LevelStep, kStepCount> kLevel = {{
    {{4410, 3180, kDotTwips, kDotTwips},   {5685, 3480, 4545, 3240}},
    {{6600, 4440, kDotTwips, kDotTwips},   {6600, 4440, 4560, 3240}},
    {{9450, 3630, kDotTwips, kDotTwips},   {9480, 3690, 6105, 4035}},
    {{7935, 5340, kDotTwips, kDotTwips},   {7935, 3930, 7995, 5325}},
    {{9495, 4305, kDotTwips, kDotTwips},   {7980, 4545, 9510, 4365}},
    {{4965, 3330, kDotTwips, kDotTwips},   {9450, 5580, 8760, 4590}},
    {{7185, 6105, kDotTwips, kDotTwips},   {9435, 5580, 7305, 6240}},
    {{7200, 4245, kDotTwips, kDotTwips},   {7275, 4395, 7305, 6240}},
    {{9330, 7680, kDotTwips, kDotTwips},   {9435, 5565, 9390, 7680}},
    {{6435, 4320, kDotTwips, kDotTwips},   {9390, 7665,  375, 7665}},
    {{ 315, 6885, kDotTwips, kDotTwips},   { 375, 7020,  375, 7635}},
    {{8925, 6930, kDotTwips, kDotTwips},   {8895, 7005,  375, 7005}},
    {{ 300, 3780, kDotTwips, kDotTwips},   { 375, 6930,  375, 3945}},
    {{6525, 6270, kDotTwips, kDotTwips},   { 420, 6315, 6495, 6330}},
    {{ 300, 2925, kDotTwips, kDotTwips},   {3885, 6255,  435, 3030}},
    {{8625, 7620, kDotTwips, kDotTwips},   { 435, 3045, 6240, 5700}},
    {{ 330, 1545, kDotTwips, kDotTwips},   { 495, 1665, 6255, 5700}},
    {{4305,  120, kDotTwips, kDotTwips},   { 480, 1665, 4305,  225}},
    {{3210, 2115, kDotTwips, kDotTwips},   {4305,  225, 3330, 2115}},
    {{8130,  615, kDotTwips, kDotTwips},   {3330, 2115, 8115,  735}},
    {{6675, 3090, kGoalTwips, kGoalTwips}, {4560, 3240, 8100,  735}},
}};
// clang-format on

inline constexpr TwipsRect kClientArea{0, 0, 9720, 8040};
inline constexpr TwipsRect kStartLabelPlace{5655, 2790, 2250, 840};
inline constexpr TwipsRect kHelpLabelPlace{8370, 135, 1215, 345};

namespace palette {
inline constexpr std::uint32_t kBlue = 0x00FF0000;  // the background: off the path
inline constexpr std::uint32_t kRed = 0x000000FF;   // the current dot
inline constexpr std::uint32_t kGreen = 0x0000FF00; // the goal
inline constexpr std::uint32_t kPath = 0x00C0FFFF;  // light yellow
inline constexpr std::uint32_t kPink = 0x00FFC0FF;  // the idle start label
} // namespace palette

} // namespace pathtrace
