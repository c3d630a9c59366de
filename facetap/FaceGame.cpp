/*
 * Keeps the face game's rules apart from its window. Free functions place a face from two random
 * fractions and turn a hit count into a mark and a verdict. FaceGame changes its view, counters
 * and timer flags one input at a time, and every handler hands back the whole View, with a Result
 * only from endGame(). setArea() must be called before the first placement tick, because placement
 * reads AreaW and AreaH.
 */
#include "FaceGame.h"

#include "Clock.h"
#include "RandomSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace facetap {

namespace {
// The rules keep the design's twips at any pupils' size: the area read from
// the screen is turned back at that size.
std::int32_t toTwips(int pixels) {
    // Negative sizes count as zero, and the floor keeps the twips whole: at 150 per cent, 801
    // pixels give 801 × 15 × 100 / 150 = 8010 twips.
    const double twips = std::floor(units::twips(std::max(pixels, 0)));
    return static_cast<std::int32_t>(
        std::min(twips, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

std::int32_t scaled(double r, std::int32_t area) {
    // Example: an area of 12000 twips leaves a room of 10000. r 0.5 gives 5000, and r 1.0 would
    // give 10000 but is held at 9999. An area of 2000 twips or less puts the face at 0.
    const std::int32_t room = std::max<std::int32_t>(area - kEdgeMargin, 0);
    const double value = std::floor(std::clamp(r, 0.0, 1.0) * room);
    return std::min(static_cast<std::int32_t>(value), std::max(room - 1, 0));
}

const QString kCrLf = QStringLiteral("\r\n");
} // namespace

FacePlace placeFace(double r1, double r2, std::int32_t areaW, std::int32_t areaH) {
    return {scaled(r1, areaW), scaled(r2, areaH)};
}

int countedHits(int hits) {
    return std::clamp(hits, 0, kPlacements);
}

QString markFor(int hits) {
    const int counted = countedHits(hits);
    // 28 to 30 hits give five, 22 to 27 four, 15 to 21 three, and 1 to 14 two. markNumber() uses
    // the same thresholds, so the two must change together.
    if (counted >= 28)
        return QStringLiteral("                               П Я Т Ё Р К У");
    if (counted >= 22)
        return QStringLiteral("                              Ч Е Т В Ё Р К У");
    if (counted >= 15)
        return QStringLiteral("                                Т Р О Й К У");
    if (counted >= 1)
        return QStringLiteral("                               Д В О Й К У");
    return QStringLiteral("                         Звание \" ТУПИЦА \"");
}

std::optional<int> markNumber(int hits) {
    const int counted = countedHits(hits);
    if (counted >= 28)
        return 5;
    if (counted >= 22)
        return 4;
    if (counted >= 15)
        return 3;
    if (counted >= 1)
        return 2;
    return std::nullopt;
}

QString verdictFor(int hits, const QString& mark) {
    // The count is written with the blank a sign would take.
    return QStringLiteral("   Из 30 возможных, Вы попали по ") + QLatin1Char(' ') +
           QString::number(countedHits(hits)) + QStringLiteral(" кнопкам") + kCrLf + kCrLf +
           QStringLiteral("               за такой результат Вы получаете") + kCrLf + kCrLf + mark +
           kCrLf + kCrLf + QStringLiteral("                     Хотите продолжить игру ?");
}

void FaceGame::setArea(int widthPx, int heightPx) {
    AreaW = toTwips(widthPx);
    AreaH = toTwips(heightPx);
}

// Hits and Turns are not reset here; they are zero from construction, answer() or backToStart().
// No face shows until the first animation tick puts a grin at the design place, and that opening
// face can be hit before the first placement.
Outcome FaceGame::start() {
    playing_ = true;
    Errors = 0;
    set(Timer::Placement, true);
    set(Timer::Animation, true);
    view_.buttons = false;
    return shown();
}

Outcome FaceGame::placementTick(RandomSource& random, const Clock& clock) {
    random.reseed(static_cast<std::uint32_t>(clock.timeOfDay().msecsSinceStartOfDay()));
    ++Turns;
    // Turns 1 to 30 each place a face; the thirty-first tick ends the game instead.
    if (Turns > kPlacements)
        return endGame();
    const double r1 = random.next();
    const double r2 = random.next();
    const FacePlace place = placeFace(r1, r2, AreaW, AreaH);
    // Every picture goes out, a red face left by a hit included. The animation, which a hit
    // stopped, starts again so that the next tick shows a grin at the new place.
    view_.faces.fill(false);
    view_.at = {place.x, place.y};
    set(Timer::Animation, true);
    return shown();
}

Outcome FaceGame::hideGrinTick() {
    view_.faces[0] = false;
    view_.faces[1] = false;
    set(Timer::HideGrin, false);
    return shown();
}

Outcome FaceGame::animationTick() {
    view_.faces[static_cast<std::size_t>(Frame)] = false;
    Frame = Frame == 0 ? 1 : 0;
    view_.faces[static_cast<std::size_t>(Frame)] = true;
    return shown();
}

Outcome FaceGame::press(int index, int buttons) {
    // Right alone, or right with left, is cheating; the error counts only while a game runs.
    if (buttons == kRight || buttons == kRight + kLeft) {
        if (playing_)
            ++Errors;
        // The face keeps its place while the warning is open and for a whole
        // period after it.
        set(Timer::Placement, false);
        return shown(Event::Cheating);
    }
    if (buttons != kLeft)
        return shown();
    Event event = Event::NoCount;
    // Only the two grin pictures score; a left press on index 2, the red face, gives NoCount.
    if (index == 0 || index == 1) {
        ++Hits;
        view_.faces = {false, false, true};
        set(Timer::Animation, false);
        event = Event::Hit;
    }
    set(Timer::HideGrin, true);
    return shown(event);
}

Outcome FaceGame::pressBeside(int buttons) {
    if (playing_ && buttons == kLeft)
        ++Errors;
    return shown();
}

Outcome FaceGame::warningClosed() {
    set(Timer::Placement, true);
    return shown();
}

// The Result carries the uncapped Hits, while the mark and the verdict use the capped count.
// HideGrin is left as it was.
Outcome FaceGame::endGame() {
    view_.faces.fill(false);
    set(Timer::Placement, false);
    Mark = markFor(Hits);
    set(Timer::Animation, false);
    Verdict = verdictFor(Hits, Mark);
    playing_ = false;
    return {Event::GameOver, view_, Result{Hits, Mark, Verdict, Errors}};
}

Outcome FaceGame::answer(bool again) {
    if (!again)
        return shown(Event::End);
    Turns = 0;
    Hits = 0;
    Errors = 0;
    playing_ = true;
    set(Timer::Placement, true);
    return shown();
}

Outcome FaceGame::backToStart() {
    // Unlike answer(), this stops every timer and brings the buttons back. The face keeps its last
    // place in the view.
    Turns = 0;
    Hits = 0;
    Errors = 0;
    playing_ = false;
    view_.faces.fill(false);
    view_.timers.fill(false);
    view_.buttons = true;
    return shown();
}

} // namespace facetap
