/*
 * Turns a pupil's entry in the NameTable into the pupils' table's name text and tooltip, adding
 * the not-listed label only when a class list is open and the pupil is not on it.
 */
#include "PupilNames.h"

#include <QStringList>

namespace journal {

QString pupilNameText(const NameTable& names, std::uint32_t pupil) {
    const QString name = names.pupilName(pupil);
    if (!names.hasClassList() || names.isListed(pupil))
        return name;
    return QStringLiteral("%1 (%2)").arg(name, kNotListedLabel);
}

QString pupilNameToolTip(const NameTable& names, std::uint32_t pupil) {
    QStringList lines;
    const QStringList spellings = names.spellings(pupil);
    // A single spelling that equals the shown name adds nothing, so the spellings line needs two
    // or more, or one that differs.
    if (spellings.size() > 1 ||
        (spellings.size() == 1 && spellings.front() != names.pupilName(pupil)))
        lines << QStringLiteral("Написания: %1").arg(spellings.join(QStringLiteral(", ")));
    const QStringList merged = names.mergedNames(pupil);
    if (!merged.isEmpty())
        lines << QStringLiteral("Объединено вручную: %1").arg(merged.join(QStringLiteral(", ")));
    if (names.hasClassList() && !names.isListed(pupil))
        lines << kNotListedLabel;
    return lines.join(u'\n');
}

} // namespace journal
