#pragma once
// The rules of the path game: idle or playing, the current step, what is
// shown, and what a colour under the pointer or a blink tick does to it.
// Each operation returns what the window shows next; the window hands back
// the colour it showed.

#include "Level.h"

#include <QtCore/QString>
#include <QtGui/QRgb>
#include <array>
#include <cstdint>
#include <optional>

namespace pathtrace {

// What a colour under the pointer means.
enum class Seen : std::uint8_t { Neutral, Background, Dot, Goal };

constexpr Seen classify(QRgb pixel) {
    switch (pixel | 0xFF000000u) {
    case ::colour::rgb(palette::kBlue):
        return Seen::Background;
    case ::colour::rgb(palette::kRed):
        return Seen::Dot;
    case ::colour::rgb(palette::kGreen):
        return Seen::Goal;
    default:
        return Seen::Neutral;
    }
}

// The start label's texts; kept as a choice, not a string, so that the
// movement test never builds a string.
enum class Caption : std::uint8_t { Start, Instruction, Empty };
QString captionText(Caption caption);
QString helpCaption();

// Everything the window shows of the game: the path's lines and dots, the
// start label's caption, its size, colour and whether it takes clicks, and
// whether the help label shows.
struct View {
    std::array<bool, kStepCount> lines{};
    std::array<bool, kStepCount> dots{};
    Caption caption = Caption::Start;
    int captionPoints = 18;
    std::uint32_t labelBackground = palette::kPink;
    bool labelEnabled = true;
    bool helpShown = true;

    bool operator==(const View&) const = default;
};

// What an input leads to beyond the view.
enum class Event : std::uint8_t {
    None,
    Started,  // a game began
    Advanced, // the current dot was reached: next line and dot shown
    Won,      // the goal was reached: the window shows its message, then calls resetGame()
    Reset,    // back to idle: the background was touched, or after the win
};

// What the window shows after an input. The window redraws only when the
// view differs from the one it shows.
struct Outcome {
    Event event = Event::None;
    View view;

    bool operator==(const Outcome&) const = default;
};

class PathGame {
public:
    std::int16_t playing() const { return playing_; }
    std::int16_t step() const { return step_; }

    // Starts a game; only while idle.
    Outcome start();
    // One movement test with the colour the pointer is over.
    Outcome move(QRgb under);
    Outcome resetGame();
    // One blink tick.
    Outcome tick();

private:
    Outcome shown(Event event = Event::None) const { return {event, view_}; }

    std::int16_t playing_ = 0;
    std::int16_t step_ = 0;
    View view_;
};

// One line of the class record: the games since the last line.
struct PathLine {
    int score = 0;                 // dots reached, counting from 1; kStepCount is the goal
    int errors = 0;                // touches of the blue that ended a game
    std::int64_t milliseconds = 0; // since the first start after the last line

    bool operator==(const PathLine&) const = default;
};

// Sums up the games for the class record: a line at each win, and one when
// the window closes after a start.
class PathTally {
public:
    // After a start or a movement, with the game's step afterwards.
    std::optional<PathLine> note(const Outcome& outcome, std::int16_t step, std::int64_t nowMs);
    // The window closes.
    std::optional<PathLine> closed(std::int64_t nowMs);

private:
    PathLine take(int score, std::int64_t nowMs);

    bool started_ = false;
    std::int64_t startMs_ = 0;
    int best_ = 0;
    int touches_ = 0;
};

} // namespace pathtrace
