#pragma once
// How the pupils' table shows a pupil's name: the name, marked when a class
// list is open and the pupil is not on it; the spellings merged under it in
// the tip.

#include "NameTable.h"

#include <QString>

#include <cstdint>

namespace journal {

inline const QString kNotListedLabel = QStringLiteral("Нет в списке класса");

QString pupilNameText(const NameTable& names, std::uint32_t pupil);
// Empty when there is nothing beyond the name to say.
QString pupilNameToolTip(const NameTable& names, std::uint32_t pupil);

} // namespace journal
