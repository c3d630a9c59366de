#pragma once
// The face-click game without its window: turns, hits, which face picture is
// shown and where, which timer runs, the cheating rule and the verdict. Each
// operation takes one input (a start, a tick, a press, an answer) and returns
// everything the window shows next. Positions are twips held in 32 bits, so that no
// screen in use can overflow them.

#include "Units.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <optional>

class Clock;
class RandomSource;

namespace facetap {

inline constexpr int kPlacements = 30;   // faces offered in one game
inline constexpr int kEdgeMargin = 2000; // twips kept free at the right and bottom
inline constexpr int kFaces = 3;         // two grin pictures, then the red face
inline constexpr units::TwipsPoint kFaceDesignPlace{4320, 3525};

// The window's timers.
enum class Timer : std::uint8_t { Placement, HideGrin, Animation }; // Timer1, Timer2, Timer3

// Mouse buttons as added up for a press: 1 left, 2 right, 4 middle.
inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kMiddle = 4;

// Everything the window shows of the game: which face pictures, where all
// three stand, which timers run, whether "Старт" and "Помощь" show.
struct View {
    std::array<bool, kFaces> faces{};
    // The design place until the first placement.
    units::TwipsPoint at = kFaceDesignPlace;
    std::array<bool, 3> timers{}; // indexed by Timer
    bool buttons = true;

    bool timerOn(Timer timer) const { return timers[static_cast<std::size_t>(timer)]; }
    bool operator==(const View&) const = default;
};

// What an input leads to beyond the view.
enum class Event : std::uint8_t {
    None,
    Hit,      // a grin hit: it turns into the red face
    NoCount,  // the left button on the red face: does not count
    Cheating, // the right button: the window warns, then calls warningClosed()
    GameOver, // the window shows the result's verdict and answers with answer()
    End,      // "No" was answered: the program ends
};

// A finished game, as the result message and the results line give it.
struct Result {
    int hits = 0; // as counted by the game; countedHits() caps what is spoken of
    QString mark;
    QString verdict;
    int errors = 0; // left presses beside a face and right presses on one

    bool operator==(const Result&) const = default;
};

// What the window shows after an input: the view, the event, and with
// Event::GameOver the game's result.
struct Outcome {
    Event event = Event::None;
    View view;
    std::optional<Result> result;

    bool operator==(const Outcome&) const = default;
};

struct FacePlace {
    std::int32_t x = 0; // twips, in the window's client area
    std::int32_t y = 0;
};
// r1 and r2 in [0, 1); the face's top-left corner stays kEdgeMargin twips
// away from the area's right and bottom edges.
FacePlace placeFace(double r1, double r2, std::int32_t areaW, std::int32_t areaH);

// The hits the result speaks of: the opening face of the first game can be
// hit too, but the result counts at most the placements offered.
int countedHits(int hits);
// The mark line of the result for a number of hits.
QString markFor(int hits);
// The school mark it gives, 2 to 5; none for no hit.
std::optional<int> markNumber(int hits);
// The whole result message, lines broken with CR LF.
QString verdictFor(int hits, const QString& mark);

class FaceGame {
public:
    // The area faces are placed in: the window's client size, in pixels.
    void setArea(int widthPx, int heightPx);

    Outcome start();                                                 // "Старт"
    Outcome placementTick(RandomSource& random, const Clock& clock); // Timer1
    Outcome hideGrinTick();                                          // Timer2
    Outcome animationTick();                                         // Timer3
    // A press on face `index` with the buttons held (kLeft, kRight, kMiddle added up).
    Outcome press(int index, int buttons);
    // A press on the window beside the faces: a left one is wrong in a game.
    Outcome pressBeside(int buttons);
    Outcome warningClosed();
    // The answer to the result: another game, or not.
    Outcome answer(bool again);
    // "No" in the classroom mode, where the program stays: the window waits
    // at "Старт" for the next pupil, whose first game starts afresh.
    Outcome backToStart();

    int hits() const { return Hits; }
    // Wrong presses in the game running: left beside a face, right on one.
    int errors() const { return Errors; }
    // A game runs: from "Старт" or "Да" to its result.
    bool playing() const { return playing_; }
    int turns() const { return Turns; }
    int frame() const { return Frame; }
    std::int32_t faceX() const { return view_.at.x; }
    std::int32_t faceY() const { return view_.at.y; }
    std::int32_t areaW() const { return AreaW; }
    std::int32_t areaH() const { return AreaH; }
    const QString& mark() const { return Mark; }
    const QString& verdict() const { return Verdict; }

private:
    void set(Timer timer, bool on) { view_.timers[static_cast<std::size_t>(timer)] = on; }
    Outcome shown(Event event = Event::None) const { return {event, view_, std::nullopt}; }
    Outcome endGame();

    View view_;
    bool playing_ = false;
    int Errors = 0;

    std::int16_t Hits = 0;
    std::int16_t Turns = 0;
    std::int16_t Frame = 0;
    std::int32_t AreaW = 0;
    std::int32_t AreaH = 0;
    QString Mark;
    QString Verdict;
};

} // namespace facetap
