#pragma once
// The rules of the path game: idle or playing, the current step, what is
// shown, and what a colour under the pointer or a blink tick does to it.
// The window draws this state and hands back the colour it showed.

#include "Level.h"

#include <QtCore/QString>
#include <QtGui/QRgb>
#include <array>
#include <cstdint>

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

enum class MoveResult : std::uint8_t {
    Nothing,
    Advanced, // the current dot was reached: next line and dot shown
    Won,      // the goal was reached: the window shows its message, then calls resetGame()
    Reset,    // the background was touched: back to idle
};

class PathGame {
public:
    std::int16_t playing() const { return playing_; }
    std::int16_t step() const { return step_; }
    bool lineShown(int k) const { return lines_[static_cast<std::size_t>(k)]; }
    bool dotShown(int k) const { return dots_[static_cast<std::size_t>(k)]; }

    Caption caption() const { return caption_; }
    int captionPoints() const { return captionPoints_; }
    std::uint32_t labelBackground() const { return labelBackground_; }
    bool labelEnabled() const { return labelEnabled_; }
    bool helpShown() const { return helpShown_; }

    // Counts every change of what is shown, so the window redraws only when
    // something changed.
    std::uint32_t revision() const { return revision_; }

    // Starts a game; only while idle. Returns whether it started.
    bool start();
    // One movement test with the colour the pointer is over.
    MoveResult move(QRgb under);
    void resetGame();
    // One blink tick.
    void tick();

private:
    void setCaption(Caption caption);

    std::int16_t playing_ = 0;
    std::int16_t step_ = 0;
    std::array<bool, kStepCount> lines_{};
    std::array<bool, kStepCount> dots_{};
    Caption caption_ = Caption::Start;
    int captionPoints_ = 18;
    std::uint32_t labelBackground_ = palette::kPink;
    bool labelEnabled_ = true;
    bool helpShown_ = true;
    std::uint32_t revision_ = 0;
};

} // namespace pathtrace
