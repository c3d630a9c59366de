#pragma once
// Where the journal looks for things and what it remembers between runs.

#include <QSize>
#include <QString>
#include <QStringList>

namespace journal {

// The trainer's results file where it keeps it when started from the menu.
QString defaultResultsFile();
// With a school's shared results folder: the res.txt of each computer in it.
QStringList sharedResultsFiles();

// The files to open when none are named: the last set, those of it that still
// exist; else every computer's file in the school's shared folder; else the
// trainer's results file when it exists; else none.
QStringList startupFiles();

void rememberFiles(const QStringList& paths);
QSize rememberedWindowSize();
void rememberWindowSize(QSize size);

} // namespace journal
