#pragma once
// Class lists: a class is a folder holding class.txt, one pupil's name a
// line, written by the teacher. The pupil programs offer these names so that
// a pupil finds their own name instead of typing it. With a shared folder the
// folder itself is one class, or each of its subfolders with a class.txt is
// one; without one, a class.txt beside res.txt is the class.

#include "ResultsFolder.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace classlist {

inline constexpr char kClassFileName[] = "class.txt";
// More names than a class has pupils would not fit the picker's pages.
inline constexpr int kMaxNames = 60;
// A class list is a few hundred bytes; a huge file is not one.
inline constexpr qsizetype kMaxFileBytes = 64 * 1024;

struct ReadNames {
    QStringList names; // in Russian alphabetical order
    QString note;      // what was left out, for the teacher; empty when nothing
    bool ok = false;   // the file was read
    QString error;     // why it was not
};

// The names in a class list's bytes: UTF-8 (a byte-order mark skipped) when
// they are valid UTF-8, else Windows-1251.
ReadNames parseNames(const QByteArray& bytes);

// Reads the class list at `path`: a regular file only (no link, pipe or
// device), its first kMaxFileBytes at most.
ReadNames readNames(const QString& path);

// Sorts names (or class folders' names) in Russian alphabetical order.
void sortRussian(QStringList& names);

struct ClassList {
    QString name;          // the class folder's name
    QString folder;        // the class folder, a full path
    QString resultsFolder; // where this class's results go on this computer
    QStringList names;
    QString note;
};

// The classes this start can offer, in Russian order of their folders'
// names. `resultsFolderWithoutClass` is the results folder as it is without
// any class (resultsfolder::open's answer); it is looked in when no shared
// folder is named. A class whose list cannot be read or names nobody is left
// out. Reads only the file system.
QList<ClassList> findClasses(const resultsfolder::Request& request,
                             const QString& resultsFolderWithoutClass);

} // namespace classlist
