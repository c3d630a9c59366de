#pragma once
// Where the journal looks for things and what it remembers between runs.

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace journal {

// The trainer's results file where it keeps it when started from the menu.
QString defaultResultsFile();

// A class the journal keeps between runs, found again by its folder.
struct RememberedClass {
    QString name;         // the folder's name unless the teacher renamed it
    QString folder;       // full path
    QStringList excluded; // files kept out, as full paths
    QDateTime start;      // results before it are not shown; invalid: all are
};

// What to open at start when the command line names nothing.
struct StartupChoice {
    QString classFolder; // a class (or a folder of classes), or empty
    QStringList files;   // else these files
};

// The last class, if its folder is there; else the last set of files, those
// of it that still exist; else, when nothing is remembered, the school's
// shared folder; else the trainer's results file when it exists; else none.
StartupChoice startupChoice();

// The classes remembered, in Russian order of their names.
QList<RememberedClass> rememberedClasses();
// The class remembered with this folder; empty (no name) when none is.
RememberedClass rememberedClass(const QString& folder);
// Keeps the class, found by its folder, and opens it at the next start. A
// name another class has gets a number. Returns the class as kept.
RememberedClass rememberClass(RememberedClass entry);
// Returns false when another class has the name.
bool renameClass(const QString& folder, const QString& name);
void forgetClass(const QString& folder);

// The files open without a class: those open at the next start.
void rememberFiles(const QStringList& paths);
QSize rememberedWindowSize();
void rememberWindowSize(QSize size);

} // namespace journal
