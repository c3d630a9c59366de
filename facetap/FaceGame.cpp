#include "FaceGame.h"

#include "Clock.h"
#include "RandomSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace facetap {

namespace {
std::int32_t toTwips(int pixels) {
    const std::int64_t twips =
        static_cast<std::int64_t>(std::max(pixels, 0)) * units::kTwipsPerPixel;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(twips, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t scaled(double r, std::int32_t area) {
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

void FaceGame::start() {
    set(Timer::Placement, true);
    set(Timer::Animation, true);
    buttonsShown_ = false;
}

Placement FaceGame::placementTick(RandomSource& random, const Clock& clock) {
    random.reseed(static_cast<std::uint32_t>(clock.timeOfDay().msecsSinceStartOfDay()));
    ++Turns;
    if (Turns > kPlacements) {
        endGame();
        return Placement::GameOver;
    }
    const double r1 = random.next();
    const double r2 = random.next();
    const FacePlace place = placeFace(r1, r2, AreaW, AreaH);
    shown_.fill(false);
    at_ = {place.x, place.y};
    set(Timer::Animation, true);
    return Placement::Placed;
}

void FaceGame::hideGrinTick() {
    shown_[0] = false;
    shown_[1] = false;
    set(Timer::HideGrin, false);
}

void FaceGame::animationTick() {
    shown_[static_cast<std::size_t>(Frame)] = false;
    Frame = Frame == 0 ? 1 : 0;
    shown_[static_cast<std::size_t>(Frame)] = true;
}

Press FaceGame::press(int index, int buttons) {
    if (buttons == kRight || buttons == kRight + kLeft) {
        // The face keeps its place while the warning is open and for a whole
        // period after it.
        set(Timer::Placement, false);
        return Press::Cheating;
    }
    if (buttons != kLeft)
        return Press::Nothing;
    Press result = Press::NoCount;
    if (index == 0 || index == 1) {
        ++Hits;
        shown_ = {false, false, true};
        set(Timer::Animation, false);
        result = Press::Hit;
    }
    set(Timer::HideGrin, true);
    return result;
}

void FaceGame::warningClosed() {
    set(Timer::Placement, true);
}

void FaceGame::endGame() {
    shown_.fill(false);
    set(Timer::Placement, false);
    Mark = markFor(Hits);
    set(Timer::Animation, false);
    Verdict = verdictFor(Hits, Mark);
}

void FaceGame::answer(bool again) {
    if (!again) {
        over_ = true;
        return;
    }
    Turns = 0;
    Hits = 0;
    set(Timer::Placement, true);
}

} // namespace facetap
