/*
 * Registers with Qt, for each of five design families, the replacement families to try in order
 * when that family is not installed, so that windows asking for the designed names get faces with
 * Cyrillic glyphs.
 */
#include "Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace fonts {

void insertSubstitutions() {
    // Families that carry Cyrillic on a Debian desktop, in order of likeness.
    QFont::insertSubstitutions(
        QStringLiteral("Comic Sans MS"),
        {QStringLiteral("Andika"), QStringLiteral("Comfortaa"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Monotype Corsiva"),
        {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("DejaVu Serif")});
    // The two sans-serif design families share one list, and the serif ones end in a serif face.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

} // namespace fonts
