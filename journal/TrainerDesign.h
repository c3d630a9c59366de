#pragma once
// The few numbers of the trainer's main window that the journal shows the
// teacher: its client area and the first exercise's controls, in twips, with
// their colours (0x00BBGGRR), as the trainer's design gives them. The journal
// does not link the trainer's windows; these are copied, and a change there
// is a change here.

#include "Units.h"

namespace journal::trainerdesign {

inline constexpr int kClientWidth = 10704;
inline constexpr int kClientHeight = 7764;
inline constexpr unsigned kBackground = 0x0000FF00;  // green
inline constexpr unsigned kHeadingText = 0x000000C0; // dark red
inline constexpr unsigned kNameBack = 0x0000FFFF;    // yellow
inline constexpr unsigned kButtonFace = 0x000080FF;  // orange

inline constexpr units::TwipsRect kHeading{1080, 240, 8292, 700};
inline constexpr units::TwipsRect kTask{480, 960, 4572, 852};
inline constexpr units::TwipsRect kName{6240, 3120, 2052, 252};
inline constexpr units::TwipsRect kMousePicture{7680, 3120, 1932, 2052};
inline constexpr units::TwipsRect kButton{1320, 3120, 492, 492};
// The line from the mouse's name to its left button.
inline constexpr units::TwipsPoint kLineFrom{7320, 3480};
inline constexpr units::TwipsPoint kLineTo{8160, 4200};

// Around the client area: the frame's sides, and the title bar, menu bar and
// frame's bottom, in pixels as a usual desktop draws them.
inline constexpr int kFrameWidth = 8;
inline constexpr int kFrameHeight = 54;

} // namespace journal::trainerdesign
