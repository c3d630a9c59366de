#pragma once
// The class's settings for the pupils' programs as the teacher sees them: the
// settings.ini beside class.txt read and written whole, the computers and
// pupils a section may be for, a results line's settings in words, and which
// screens the trainer's window fits at each size.

#include "PupilSettings.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace journal {

// The class's settings.ini.
QString classSettingsPath(const QString& classFolder);

// Writes `file` as the class's settings.ini, through a temporary file that
// takes the old one's place only when all is written. A link or anything but
// a regular file in its place is refused. Returns why not, in Russian, or
// nothing when written.
QString writeClassSettings(const QString& classFolder, const pupilsettings::File& file);

// The computers that keep results in the class folder: its subfolders with
// res.txt or results.csv, by name.
QStringList classComputers(const QString& classFolder);

// A results line's settings ("size=150;pace=2;doubleclick=800;drag=click")
// in Russian words: «размер 150 %, темп ×2, двойной щелчок 800 мс,
// перетаскивание щелчками». What it does not know is shown as written.
QString settingsWords(QStringView recorded);

// The trainer's main window at 100 %: its client area as designed, with a
// usual title bar, frame and menu bar around it.
QSize trainerOuterSize();
// The button the pupil clicks in the first exercise, in pixels at `size`.
int trainerButtonPixels(int size);

// The usual screens of a school, with a panel taking a strip of each.
struct Screen {
    QSize pixels;
    QSize workArea;
};
const QList<Screen>& usualScreens();
// The usual screens the trainer's window fits at `size`.
QList<QSize> screensFitting(int size);

} // namespace journal
