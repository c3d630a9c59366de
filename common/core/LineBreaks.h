#pragma once
// Texts are kept with CR LF line breaks, as they are written; Qt's widgets
// want plain LF.

#include <QtCore/QString>

namespace lines {

inline QString forDisplay(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace lines
