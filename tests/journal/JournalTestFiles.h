#pragma once
// What the journal's tests share: files written with their folders made, a
// res.txt line, a model's column as text, and a test object's temporary
// folder.

#include "FileBytes.h"

#include <QAbstractItemModel>
#include <QAnyStringView>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// Writes `bytes` to `path`, its folder made first; false when it could not.
inline bool fileWritten(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// As fileWritten(), failing the test when it could not.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeAll(path, bytes);
}

// A res.txt line in UTF-8 with every score 5 and the mark given.
inline QByteArray record(const QString& name, const char* mark = "5") {
    return '"' + name.toUtf8() + "\",5,5,5,5,5,5," + mark + "\r\n";
}

// Every row's text in `column`.
inline QStringList column(QAbstractItemModel& model, int column) {
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        cells << model.index(r, column).data().toString();
    return cells;
}

// A test object with a temporary folder; its settings and standard places
// kept apart from the user's once startInFolder() has run.
class FolderTest : public QObject {
protected:
    QString path(QAnyStringView name) const { return dir_.filePath(name.toString()); }

    // For initTestCase().
    void startInFolder() {
        QVERIFY(dir_.isValid());
        QStandardPaths::setTestModeEnabled(true);
    }

    // Empties the folder, for a test that starts from nothing.
    void emptyFolder() {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    QTemporaryDir dir_;
};
