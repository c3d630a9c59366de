#include "Rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace facetap {

namespace {
std::int32_t toTwips(int pixels) {
    const std::int64_t twips = static_cast<std::int64_t>(std::max(pixels, 0)) * kTwipsPerPixel;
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

WindowFit fitToWorkArea(const QRect& workArea) {
    WindowFit fit;
    fit.outer = workArea;
    // By the area's own width and height: a taskbar at the left or top moves
    // the area away from the screen's corner.
    fit.areaW = toTwips(workArea.width());
    fit.areaH = toTwips(workArea.height());
    return fit;
}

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

} // namespace facetap
